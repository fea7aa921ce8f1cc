#!/usr/bin/env python3
"""Runs every fuzz target of a fuzz build for a given time and reports what each did.

    python3 fuzz/run_all.py --build build-fuzz --seconds 600 --jobs 2 [--only REGEX]

The targets and their arguments (corpus folders, dictionary) come from the build's CTest list
(label "fuzz"), so a target added with zbx_add_fuzzer is run without further ado. Each target
keeps growing its corpus in the build tree. The report is a Markdown table: executions, their
rate, edge coverage (cov), features (ft), corpus size, peak memory and the result; a crash,
leak or timeout fails the run and its log names the input that caused it.
"""
import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import time


def fuzz_targets(build):
    listing = subprocess.run(
        ["ctest", "-L", "fuzz", "--show-only=json-v1"], cwd=build, check=True,
        capture_output=True, text=True).stdout
    targets = []
    for test in json.loads(listing)["tests"]:
        targets.append((test["name"], test["command"]))
    return targets


def with_time(command, seconds):
    args = [a for a in command[1:] if not a.startswith("-max_total_time=")]
    return [command[0], f"-max_total_time={seconds}", "-print_final_stats=1"] + args


def parse_log(text):
    stats = {}
    for key in ("number_of_executed_units", "average_exec_per_sec", "new_units_added",
                "peak_rss_mb"):
        m = re.search(rf"stat::{key}:\s*(\d+)", text)
        if m:
            stats[key] = int(m.group(1))
    progress = re.findall(r"^#(\d+)\s+\S+\s+cov: (\d+) ft: (\d+) corp: (\d+)/(\S+)", text,
                          re.MULTILINE)
    if progress:
        _, cov, ft, corp, corp_size = progress[-1]
        stats.update(cov=int(cov), ft=int(ft), corp=int(corp), corp_size=corp_size)
    return stats


def run_target(name, command, seconds, logs):
    log_path = os.path.join(logs, f"{name}.log")
    started = time.monotonic()
    with open(log_path, "w") as log:
        result = subprocess.run(with_time(command, seconds), stdout=log, stderr=subprocess.STDOUT)
    elapsed = time.monotonic() - started
    with open(log_path, errors="replace") as log:
        text = log.read()
    stats = parse_log(text)
    verdict = "ok" if result.returncode == 0 else f"FAILED ({result.returncode}), see {log_path}"
    return name, elapsed, stats, verdict


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build-fuzz", help="fuzz build tree (ZBX_FUZZ=ON)")
    parser.add_argument("--seconds", type=int, default=60, help="time per target")
    parser.add_argument("--jobs", type=int, default=1, help="targets run at once")
    parser.add_argument("--only", default="", help="regular expression of target names")
    parser.add_argument("--logs", default="", help="folder of the logs (default BUILD/fuzz-logs)")
    args = parser.parse_args()

    build = os.path.abspath(args.build)
    logs = os.path.abspath(args.logs or os.path.join(build, "fuzz-logs"))
    os.makedirs(logs, exist_ok=True)
    targets = [(n, c) for n, c in fuzz_targets(build) if re.search(args.only, n)]
    if not targets:
        sys.exit("no fuzz targets: build the tree with -DZBX_FUZZ=ON and its target 'fuzzers'")

    print(f"| target | seconds | execs | execs/s | cov | ft | corpus | peak MB | result |")
    print(f"|---|---:|---:|---:|---:|---:|---:|---:|---|")
    failed = False
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        runs = [pool.submit(run_target, n, c, args.seconds, logs) for n, c in targets]
        for run in runs:
            name, elapsed, s, verdict = run.result()
            failed |= verdict != "ok"
            execs = s.get("number_of_executed_units", 0)
            print(f"| {name} | {elapsed:.0f} | {execs:,} | {s.get('average_exec_per_sec', 0):,} "
                  f"| {s.get('cov', '-')} | {s.get('ft', '-')} "
                  f"| {s.get('corp', '-')} ({s.get('corp_size', '-')}) "
                  f"| {s.get('peak_rss_mb', '-')} | {verdict} |", flush=True)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
