// A library with no code of interest: it exists to carry embedded resources.
int ZbxResourcesFixtureAnchor() { return 0; }
