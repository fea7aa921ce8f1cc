#pragma once
// What the program asks of the page it runs in, in the browser build (web/page/zubrix-page.js
// answers). Only the browser's backend pieces use these.

#include <cstdint>
#include <span>

namespace zbx::web {

// Lets the page run until input arrives or `ms` pass, whichever is first. The program pauses
// here (and only here, and in Sleep): the browser shows pictures and delivers input meanwhile.
void WaitForInput(int ms);
// Pauses the program for `ms`, input or not.
void Sleep(int ms);

// A picture was shown; `work_ms` is the time from the input that caused it to its presentation.
void FramePresented(double work_ms);
// Milliseconds of a monotonic clock with sub-millisecond resolution.
double Now();

// Leaves the browser's full screen, if the page is in it (entering needs the person's own
// gesture, so the page offers that itself).
void LeaveFullScreen();

// The person plays by touch: no keyboard has been seen on a touch screen, or they asked.
bool TouchPlayWanted();

// Sound through the page: one sound at a time; Start is false when the page cannot play it.
bool SoundStart(std::span<const uint8_t> wav);
void SoundStop();
bool SoundPlaying();

// The program has ended: the page says goodbye and offers to start again.
void ProgramEnded();

}  // namespace zbx::web
