#!/usr/bin/env python3
"""Writes docs/performance.md from the JSON results of one scripts/bench run.

usage: report.py RESULTS_DIR OUT.md
Each RESULTS_DIR/<bench>.json is a Google Benchmark output file. The whole-program figures come
first, each against its goal; every other benchmark follows as measured.
"""
import datetime
import json
import os
import platform
import sys


def load(folder):
    results = {}
    for name in sorted(os.listdir(folder)):
        if name.endswith(".json"):
            try:
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    results[name[:-5]] = json.load(f)
            except (OSError, ValueError):
                results[name[:-5]] = {"benchmarks": [], "context": {}}
    return results


def find(results, bench, name, aggregate=None):
    """The run of benchmark `name` in `bench`'s results (its median aggregate when asked)."""
    for run in results.get(bench, {}).get("benchmarks", []):
        if run.get("error_occurred"):
            continue
        if aggregate:
            if run.get("run_name") == name and run.get("aggregate_name") == aggregate:
                return run
        elif run.get("name") == name and run.get("run_type", "iteration") == "iteration":
            return run
    return None


def counter(results, bench, name, key):
    run = find(results, bench, name)
    return run.get(key) if run else None


def fmt(value, unit="", digits=1):
    if value is None:
        return "not measured"
    return f"{value:,.{digits}f}{unit}"


def verdict(value, goal, below=True):
    if value is None:
        return "not measured"
    met = value < goal if below else value <= goal
    return "met" if met else "**missed**"


def search_rows(results):
    """The per-keystroke search: the median of each case, slowest first."""
    rows = []
    for run in results.get("search_bench", {}).get("benchmarks", []):
        if run.get("aggregate_name") == "median" and run.get("run_name", "").startswith("BM_SearchKeystroke"):
            scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}.get(run.get("time_unit", "us"), 1.0)
            rows.append((run["real_time"] * scale, run["run_name"].split("/", 1)[-1]))
    return sorted(rows, reverse=True)


def lobby_program_section(r):
    """bench/lobby_app: the lobby's own start and idle CPU, and what changed them."""
    b = "lobby_app_bench"
    start = "BM_StartToFirstPaint/iterations:6/manual_time"
    idle = "BM_IdleCpu/iterations:1"
    ratio = counter(r, b, start, "ratio")
    cpu = counter(r, b, idle, "cpu_percent_of_a_core")
    load = r.get(b, {}).get("context", {}).get("load_avg", [])
    return [
        "## The lobby program",
        "",
        "bench/lobby_app: a fresh X server and home per start (every start is a first start); load",
        f"average {', '.join(f'{x:.1f}' for x in load) or '?'} at its start; each start figure is the mean of 6.",
        "",
        "| measure | lobby | floor | ratio | goal | |",
        "|---|---|---|---|---|---|",
        f"| start to first painted window, against a bare GTK 3 window "
        f"| {fmt(counter(r, b, start, 'lobby_ms'), ' ms', 0)} | {fmt(counter(r, b, start, 'gtk_floor_ms'), ' ms', 0)} "
        f"| {fmt(ratio, 'x', 2)} | ≤ 1.3x | {verdict(ratio, 1.3, below=False)} |",
        f"| the same, against the bare window without GL (as the lobby opens its display) "
        f"| | {fmt(counter(r, b, start, 'gtk_nogl_floor_ms'), ' ms', 0)} "
        f"| {fmt(counter(r, b, start, 'ratio_to_nogl_floor'), 'x', 2)} | | |",
        f"| idle CPU of a started lobby over 20 s (50 ms pump) | {fmt(cpu, ' % of a core', 2)} | | | < 0.5 % "
        f"| {verdict(cpu, 0.5)} |",
        "",
        "Before the pump and start changes (Release, load average about 9): start 357 ms against 166 ms, 2.16x;",
        "idle 0.65-0.85 % of a core. The idle cost was the pump alone (20 wake-ups a second of the",
        "main loop); it now sleeps while the GUI queue is empty, and what remains is the service",
        "link's 10 s reconnect attempt. At start the fonts load while the first window is prepared",
        "and the display opens without GDK's GL probe (less memory; its start effect is within the",
        "noise here). The start figures move with the machine's load (1.69x-2.50x over eight runs",
        "at load 5-12). What keeps the start above 1.3x (profiled): the dynamic loader (about 30",
        "more libraries, most of them libcurl's), the built-in skin's pictures all decoded before",
        "the first window, the saved-accounts store (on a first start its creation waits for the",
        "disk: 5-400 ms measured) and the text the login window paints, which the bare window",
        "does not.",
        "",
    ]


def main():
    folder, out = sys.argv[1], sys.argv[2]
    r = load(folder)
    w = "whole_bench"
    start = ("BM_StartToLoginWindow/iterations:7/manual_time")
    sign = ("BM_SignInToCatalogue/iterations:5/manual_time")
    tabs = ("BM_SignedInWithTwoTabs/iterations:3")
    ctx = r.get(w, {}).get("context") or next((v.get("context", {}) for v in r.values() if v.get("context")), {})
    searches = search_rows(r)
    worst_search = searches[0][0] if searches else None
    tab = find(r, "mainwindow_bench", "BM_TabFirstPaintAgainstMinimalWebKit/iterations:5/manual_time") or {}

    lines = [
        "# Performance",
        "",
        "Written by `bash scripts/bench` (the optimised build without sanitizers, every program on a",
        "virtual X server); do not edit by hand. Whole programs are measured from outside as",
        "processes, side by side with their floors in one run; each figure is the median of its runs.",
        "",
        f"Run: {datetime.datetime.now(datetime.timezone.utc):%Y-%m-%d %H:%M} UTC on {platform.node() or 'this machine'},",
        f"{ctx.get('num_cpus', os.cpu_count())} CPUs at {ctx.get('mhz_per_cpu', '?')} MHz, load average "
        f"{', '.join(f'{x:.1f}' for x in ctx.get('load_avg', [])) or '?'} at the start (other work shares the machine:",
        "figures on a busy machine are slower than on an idle one).",
        "",
        "## The whole lobby against its goals",
        "",
        "| measure | lobby | floor | ratio | goal | |",
        "|---|---|---|---|---|---|",
        f"| start to painted login window, against a bare GTK 3 window | {fmt(counter(r, w, start, 'lobby_ms'), ' ms', 0)} "
        f"| {fmt(counter(r, w, start, 'gtk_floor_ms'), ' ms', 0)} | {fmt(counter(r, w, start, 'ratio'), 'x', 2)} "
        f"| ≤ 1.3x | {verdict(counter(r, w, start, 'ratio'), 1.3, below=False)} |",
        f"| sign-in (login request at the site) to painted main window with its catalogue "
        f"| {fmt(counter(r, w, sign, 'sign_in_ms'), ' ms', 0)} | | | | |",
        f"| tab open to first painted page, against a minimal WebKitGTK program (median of 5, bench/mainwindow) "
        f"| {fmt(tab.get('tab_ms'), ' ms', 0)} | {fmt(tab.get('minimal_ms'), ' ms', 0)} "
        f"| {fmt(tab.get('ratio'), 'x', 2)} | ≤ 1.2x | {verdict(tab.get('ratio'), 1.2, below=False)} |",
        f"| pinyin search over 10,000 games, per keystroke (slowest case) | {fmt(worst_search, ' µs', 0)} | | "
        f"| < 1 ms | {verdict(worst_search, 1000)} |",
        f"| idle CPU of a signed-in lobby with two tabs, lobby process only "
        f"| {fmt(counter(r, w, tabs, 'lobby_cpu_percent'), ' % of a core', 2)} | | | < 0.5 % "
        f"| {verdict(counter(r, w, tabs, 'lobby_cpu_percent'), 0.5)} |",
        f"| peak RSS of that lobby, against the bare GTK 3 window "
        f"| {fmt((counter(r, w, tabs, 'lobby_peak_rss_kb') or 0) / 1024 or None, ' MiB')} "
        f"| {fmt((counter(r, w, tabs, 'gtk_floor_peak_rss_kb') or 0) / 1024 or None, ' MiB')} "
        f"| {fmt(counter(r, w, tabs, 'rss_ratio'), 'x', 2)} | ≤ 1.3x "
        f"| {verdict(counter(r, w, tabs, 'rss_ratio'), 1.3, below=False)} |",
        f"| peak RSS per page host (`tlbrowser`) | {fmt((counter(r, w, tabs, 'host_peak_rss_kb') or 0) / 1024 or None, ' MiB')} "
        f"| | | | |",
        f"| idle CPU per page host, same session | {fmt(counter(r, w, tabs, 'host_cpu_percent'), ' % of a core', 2)} "
        f"| | | | |",
        "",
    ]
    if searches:
        lines += ["Search cases (median per keystroke): " +
                  ", ".join(f"{name} {t:,.1f} µs" for t, name in searches) + ".", ""]
    lines += lobby_program_section(r)
    lines += ["## Every benchmark as measured", "",
              "| program | benchmark | time | counters |", "|---|---|---|---|"]
    for bench, data in r.items():
        repeated = {run.get("run_name") for run in data.get("benchmarks", []) if run.get("run_type") == "aggregate"}
        for run in data.get("benchmarks", []):
            if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
                continue
            if run.get("run_type") != "aggregate" and run.get("run_name") in repeated:
                continue  # its median stands for it
            if run.get("error_occurred"):
                message = run.get("error_message", "").splitlines()[0][:80] if run.get("error_message") else ""
                lines.append(f"| {bench} | {run.get('name')} | error: {message} | |")
                continue
            skip = {"name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
                    "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit",
                    "aggregate_name", "aggregate_unit", "label", "error_occurred", "error_message"}
            counters = ", ".join(f"{k} {v:,.3g}" for k, v in run.items() if k not in skip and isinstance(v, (int, float)))
            lines.append(f"| {bench} | {run.get('name')} | {run.get('real_time', 0):,.3g} {run.get('time_unit', '')} "
                         f"| {counters} |")
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
