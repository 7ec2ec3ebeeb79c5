#!/usr/bin/env python3
"""Writes docs/performance.md from the JSON results of one scripts/bench run.

usage: report.py RESULTS_DIR OUT.md
Each RESULTS_DIR/<bench>.json is a Google Benchmark output file. The whole-program figures come
first, each against its floors and goal, with the spread of its runs (least–greatest) and the
load average at the start and end of its measure; every other benchmark follows as measured.
Everything in the page comes from the results: one run of scripts/bench writes all of it.
"""
import datetime
import json
import os
import platform
import sys

WHOLE = "whole_bench"
START = "BM_StartToLoginWindow/iterations:15/manual_time"  # bench/support/SideBySide.h kStartRounds
SIGN_IN = "BM_SignInToCatalogue/iterations:5/manual_time"
TABS = "BM_SignedInWithTwoTabs/iterations:3"
APP = "lobby_app_bench"
APP_START = "BM_StartToFirstPaint/iterations:15/manual_time"  # the same rounds
APP_IDLE = "BM_IdleCpu/iterations:3"
APP_SETTLED = "BM_SettledPeakRss/iterations:9/manual_time"
TAB = ("mainwindow_bench", "BM_TabFirstPaintAgainstMinimalWebKit/iterations:5/manual_time")
KB_PER_MIB = 1024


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


def find(results, bench, name):
    """The run of benchmark `name` in `bench`'s results, None when it failed or is missing."""
    for run in results.get(bench, {}).get("benchmarks", []):
        if run.get("name") == name and run.get("run_type", "iteration") == "iteration":
            return None if run.get("error_occurred") else run
    return None


class Figure:
    """A counter of one run: its median, least and greatest, scaled."""

    def __init__(self, run, key, scale=1.0):
        value = run.get(key) if run else None
        self.value = value * scale if value is not None else None
        low, high = (run or {}).get(key + "_min"), (run or {}).get(key + "_max")
        self.low = low * scale if low is not None else None
        self.high = high * scale if high is not None else None

    def text(self, unit="", digits=1):
        if self.value is None:
            return "not measured"
        shown = f"{self.value:,.{digits}f}{unit}"
        if self.low is not None and self.high is not None:
            shown += f" ({self.low:,.{digits}f}–{self.high:,.{digits}f})"
        return shown


def verdict(figure, goal, below=True):
    if figure.value is None:
        return "not measured"
    met = figure.value < goal if below else figure.value <= goal
    return "met" if met else "**missed**"


def load_text(run):
    if not run or "load_start" not in run:
        return "?"
    return f"{run['load_start']:.1f} → {run.get('load_end', float('nan')):.1f}"


def ratio_text(run, key):
    """The ratio with its spread; a run without it had a floor too small to divide by (no CPU tick)."""
    figure = Figure(run, key)
    if figure.value is None and run:
        return "none: the floor used no clock tick"
    return figure.text("x", 2)


def search_rows(results, family="BM_SearchKeystroke"):
    """One family of the per-keystroke search: the median of each case, slowest first."""
    rows = []
    for run in results.get("search_bench", {}).get("benchmarks", []):
        if run.get("aggregate_name") == "median" and run.get("run_name", "").startswith(family + "/"):
            scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}.get(run.get("time_unit", "us"), 1.0)
            case = run["run_name"].split("/", 1)[-1].removesuffix("/manual_time")
            rows.append((run["real_time"] * scale, case))
    return sorted(rows, reverse=True)


def cases_text(what, rows):
    return f"{what}: " + ", ".join(f"{name} {t:,.1f} µs" for t, name in rows) + "."


TABLE_HEAD = ["| measure | lobby | floor | ratio | goal | | load |", "|---|---|---|---|---|---|---|"]


def row(measure, lobby="", floor="", ratio="", goal="", met="", load_avg=""):
    return f"| {measure} | {lobby} | {floor} | {ratio} | {goal} | {met} | {load_avg} |"


def start_rows(run, what):
    return [
        row(f"{what}, against the text window", Figure(run, "lobby_ms").text(" ms", 0),
            Figure(run, "text_ms").text(" ms", 0), ratio_text(run, "ratio_text"), "≤ 1.3x",
            verdict(Figure(run, "ratio_text"), 1.3, below=False), load_text(run)),
        row("the same, against the bare window", "", Figure(run, "bare_ms").text(" ms", 0),
            ratio_text(run, "ratio_bare")),
    ]


def peak_rows(run, what):
    mib = 1 / 1024
    return [
        row(f"{what}, against the text window", Figure(run, "lobby_peak_rss_kb", mib).text(" MiB"),
            Figure(run, "text_peak_rss_kb", mib).text(" MiB"), ratio_text(run, "rss_ratio_text"), "≤ 1.3x",
            verdict(Figure(run, "rss_ratio_text"), 1.3, below=False)),
        row("the same, against the bare window", "", Figure(run, "bare_peak_rss_kb", mib).text(" MiB"),
            ratio_text(run, "rss_ratio_bare")),
    ]


def settled_rows(run):
    mib = 1 / 1024
    return [
        row("peak RSS once the start has settled (the login window), against the text window",
            Figure(run, "lobby_settled_peak_rss_kb", mib).text(" MiB"),
            Figure(run, "text_settled_peak_rss_kb", mib).text(" MiB"), ratio_text(run, "settled_rss_ratio_text"),
            "≤ 1.3x", verdict(Figure(run, "settled_rss_ratio_text"), 1.3, below=False), load_text(run)),
    ]


def idle_rows(run, what, lobby_key):
    lobby = Figure(run, lobby_key)
    return [
        row(what, lobby.text(" % of a core", 2), "", "", "< 0.5 %", verdict(lobby, 0.5), load_text(run)),
        row("the text window idling beside it", "", Figure(run, "text_cpu_percent").text(" %", 2),
            ratio_text(run, "cpu_ratio_text")),
        row("the bare window idling beside it", "", Figure(run, "bare_cpu_percent").text(" %", 2),
            ratio_text(run, "cpu_ratio_bare")),
    ]


def whole_section(r):
    start, sign, tabs = find(r, WHOLE, START), find(r, WHOLE, SIGN_IN), find(r, WHOLE, TABS)
    syncs = find(r, "client_bench", "BM_LoginCompletionToCatalogue/iterations:10/manual_time")
    tab = find(r, *TAB)
    searches = search_rows(r)
    worst = Figure({"v": searches[0][0]} if searches else None, "v")
    wholes = search_rows(r, "BM_WholeKeystroke")
    whole = Figure({"v": wholes[0][0]} if wholes else None, "v")
    typeds = search_rows(r, "BM_TypedKeystrokes")
    typed = Figure({"v": typeds[0][0]} if typeds else None, "v")
    search_load = r.get("search_bench", {}).get("context", {}).get("load_avg", [])
    mib = 1.0 / KB_PER_MIB
    lines = [
        "## The whole lobby against its goals",
        "",
        "bench/whole (`whole_bench`), tab opening from bench/mainwindow, search from bench/search.",
        "",
        *TABLE_HEAD,
        *start_rows(start, "start to painted login window"),
        row("sign-in (login request at the site) to painted main window with its catalogue (its tabs' pages apart)",
            Figure(sign, "sign_in_ms").text(" ms", 0), goal="≤ 300 ms",
            met=verdict(Figure(sign, "sign_in_ms"), 300, below=False), load_avg=load_text(sign)),
        row("the same sign-in until its start page is painted too", Figure(sign, "start_page_ms").text(" ms", 0)),
        row("disk syncs (fsync, fdatasync) on the GUI thread during a sign-in, bench/client (most of 10 sign-ins)",
            Figure(syncs, "gui_syncs").text("", 0), goal="0", met=verdict(Figure(syncs, "gui_syncs"), 0, below=False)),
        row("the same sign-in's syncs on the store writer's thread", Figure(syncs, "writer_syncs").text("", 0)),
        row("tab open to first painted page, against a minimal WebKitGTK program",
            Figure(tab, "tab_ms").text(" ms", 0), Figure(tab, "minimal_ms").text(" ms", 0), ratio_text(tab, "ratio"),
            "≤ 1.2x", verdict(Figure(tab, "ratio"), 1.2, below=False), load_text(tab)),
        row("pinyin search over 10,000 games, per keystroke, matching only (slowest case, median of 5)",
            worst.text(" µs", 0), goal="< 1 ms", met=verdict(worst, 1000),
            load_avg=f"{search_load[0]:.1f} at its start" if search_load else "?"),
        row("the whole search keystroke: matching, the pop-up's rebuild and paint (slowest case, median of 5)",
            whole.text(" µs", 0), goal="≤ 0.5 ms", met=verdict(whole, 500, below=False)),
        row("the same while typing a text into the empty box (slowest keystroke, slowest text, median of 5)",
            typed.text(" µs", 0), goal="≤ 0.5 ms", met=verdict(typed, 500, below=False)),
        *idle_rows(tabs, "idle CPU of a signed-in lobby with two tabs over 60 s, lobby process only",
                   "lobby_cpu_percent"),
        row("peak RSS of that lobby, against the text window", Figure(tabs, "lobby_peak_rss_kb", mib).text(" MiB"),
            Figure(tabs, "text_peak_rss_kb", mib).text(" MiB"), ratio_text(tabs, "rss_ratio_text"), "≤ 2x",
            verdict(Figure(tabs, "rss_ratio_text"), 2.0, below=False)),
        row("the same, against the bare window", "", Figure(tabs, "bare_peak_rss_kb", mib).text(" MiB"),
            ratio_text(tabs, "rss_ratio_bare")),
        row("peak RSS per page host (`tlbrowser`)", Figure(tabs, "host_peak_rss_kb", mib).text(" MiB")),
        row("idle CPU per page host, same minute", Figure(tabs, "host_cpu_percent").text(" % of a core", 2)),
        "",
    ]
    for what, rows in (("Search cases, matching only (median per keystroke)", searches),
                       ("Whole keystrokes (median)", wholes),
                       ("Typing each case's text (median of the slowest keystroke)", typeds)):
        if rows:
            lines += [cases_text(what, rows), ""]
    lines += ["Where the search keystroke's time goes and what remains: [performance notes]"
              "(performance-notes.md).", ""]
    return lines


def lobby_program_section(r):
    """bench/lobby_app: the first painted window (a pixel probe, no settling) and a started lobby's idle."""
    start, idle, settled = find(r, APP, APP_START), find(r, APP, APP_IDLE), find(r, APP, APP_SETTLED)
    return [
        "## The lobby program",
        "",
        "bench/lobby_app (`lobby_app_bench`): the start until a window first shows its picture (a",
        "pixel probe: the floor's colour at its centre, the login window's logo band) with each",
        "program's peak resident set at that moment; the peak resident set once the start has settled",
        "(no large paint of the program's windows for a second, so the work deferred past the first",
        "paint has run: the login window as the user has it), the lobby against the text window in 9",
        "alternating rounds; and a started lobby (its login window shown) idle over 60 s with the",
        "floors idling beside it.",
        "",
        *TABLE_HEAD,
        *start_rows(start, "start to first painted window"),
        *peak_rows(start, "peak RSS at the first painted window (the login window)"),
        *settled_rows(settled),
        *idle_rows(idle, "idle CPU of a started lobby over 60 s", "cpu_percent_of_a_core"),
        "",
    ]


SKIPPED_KEYS = {"name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
                "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit",
                "aggregate_name", "aggregate_unit", "label", "error_occurred", "error_message"}


def counters_text(run):
    """The run's counters; a counter with its least and greatest shows them after it."""
    keys = [k for k, v in run.items() if k not in SKIPPED_KEYS and isinstance(v, (int, float))]
    shown = []
    for k in keys:
        if (k.endswith("_min") or k.endswith("_max")) and k[:-4] in run:
            continue
        text = f"{k} {run[k]:,.3g}"
        if f"{k}_min" in run and f"{k}_max" in run:
            text += f" ({run[k + '_min']:,.3g}–{run[k + '_max']:,.3g})"
        shown.append(text)
    return ", ".join(shown)


def every_benchmark_section(r):
    lines = ["## Every benchmark as measured", "",
             "Load: the one-minute load average when the program started (its own measures record theirs",
             "at their start and end as `load_start`, `load_end`).", "",
             "| program | load | benchmark | time | counters |", "|---|---|---|---|---|"]
    for bench, data in r.items():
        loads = data.get("context", {}).get("load_avg", [])
        program_load = f"{loads[0]:.1f}" if loads else "?"
        repeated = {run.get("run_name") for run in data.get("benchmarks", []) if run.get("run_type") == "aggregate"}
        for run in data.get("benchmarks", []):
            if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
                continue
            if run.get("run_type") != "aggregate" and run.get("run_name") in repeated:
                continue  # its median stands for it
            if run.get("error_occurred"):
                message = run.get("error_message", "").splitlines()[0][:80] if run.get("error_message") else ""
                lines.append(f"| {bench} | {program_load} | {run.get('name')} | error: {message} | |")
                continue
            lines.append(f"| {bench} | {program_load} | {run.get('name')} "
                         f"| {run.get('real_time', 0):,.3g} {run.get('time_unit', '')} | {counters_text(run)} |")
    return lines


def main():
    folder, out = sys.argv[1], sys.argv[2]
    r = load(folder)
    ctx = r.get(WHOLE, {}).get("context") or next((v.get("context", {}) for v in r.values() if v.get("context")), {})
    lines = [
        "# Performance",
        "",
        "Written by `bash scripts/bench` (the optimised build without sanitizers, every program on a",
        "virtual X server); do not edit by hand. Whole programs are measured from outside as",
        "processes, side by side with their floors on one X server, in turns:",
        "",
        "- the text window: a GTK 3 window of the login window's size painting two lines of Chinese",
        "  text in the lobby's face (WenQuanYi Zen Hei); the goals are stated against it;",
        "- the bare window: the same window painting its colour only;",
        "- both open their display as the lobby does (only X11, GDK's GL support disabled), and every",
        "  program, the lobby included, is started once and thrown away before anything is measured,",
        "  so no measured start pays a fresh X server's and home's first-use costs.",
        "",
        "Where the start's time and memory go, what was done about them and what remains:",
        "docs/performance-notes.md.",
        "",
        "Each figure is the median of its runs with the least and greatest in brackets; a ratio is the",
        "median of each run's lobby over its floor, side by side in that run. Idle CPU is taken over",
        "60 s (every periodic task of the lobby falls inside it), with the floors idling beside the",
        "lobby; CPU is counted in clock ticks (10 ms), so a floor that used none has no ratio. Load is",
        "the one-minute load average at the start and end of each measure: other work on the machine",
        "makes the absolute figures slower, the ratios less so.",
        "",
        "Where the time and memory go, what each change gained and what remains: "
        "[performance-notes.md](performance-notes.md).",
        "",
        f"Run: {datetime.datetime.now(datetime.timezone.utc):%Y-%m-%d %H:%M} UTC on {platform.node() or 'this machine'},",
        f"{ctx.get('num_cpus', os.cpu_count())} CPUs at {ctx.get('mhz_per_cpu', '?')} MHz, load average "
        f"{', '.join(f'{x:.1f}' for x in ctx.get('load_avg', [])) or '?'} when the whole-program benchmark started.",
        "",
    ]
    lines += whole_section(r)
    lines += lobby_program_section(r)
    lines += every_benchmark_section(r)
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
