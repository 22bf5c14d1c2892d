#!/usr/bin/env python3
"""Prints the figures of a Google Benchmark JSON report, one line each, beside their targets."""
import json
import sys


def medians(report):
    """Median real time (seconds) and counters of each benchmark, by its name without the
    repetition suffixes."""
    found = {}
    for run in report["benchmarks"]:
        if run.get("aggregate_name") != "median":
            continue
        name = run["run_name"].split("/iterations:")[0]
        scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[run["time_unit"]]
        found[name] = {"seconds": run["real_time"] * scale, **run}
    return found


def line(name, ours, reference, target, unit="s", reference_label="reference", judged=True):
    """One figure beside its target; a figure kept for information is not judged."""
    ratio = ours / reference if reference else float("inf")
    verdict = (f"(target <= {target:g}) {'met' if ratio <= target else 'MISSED'}"
               if target is not None else "")
    if not judged:
        verdict = "information only" if target is None else f"(target <= {target:g}) information only"
    print(f"{name}: tavorel {ours:.4g} {unit}, {reference_label} {reference:.4g} {unit}, "
          f"ratio {ratio:.2f} {verdict}")


def main():
    report = json.load(open(sys.argv[1]))
    collation = sys.argv[2] if len(sys.argv) > 2 else "?"
    m = medians(report)
    missing = [name for name in ("PassTimesTavorel/100000", "PassTimesTouch/100000") if name not in m]
    if missing:
        sys.exit(f"bench: no result for {', '.join(missing)}")
    # Against the system's tool given every name in one process (at most 1.2 times at every
    # size), against the floor of a safe pass (the two calls it needs a file, 1.3 times) and, for
    # information, against one call a file and against the two calls spread over threads.
    million = 1000000
    for kind, tool in (("Times", "Touch"), ("Attributes", "Chmod")):
        label = "pass-times" if kind == "Times" else "pass-attributes"
        for size in (1000, 10000, 100000, million):
            name = f"Pass{kind}Tavorel/{size}"
            if name not in m or f"Pass{kind}{tool}/{size}" not in m:
                print(f"{label} ({size} files): no figure (a benchmark failed; see bench.txt)")
                continue
            suffix = "" if size == 100000 else f" ({size} files)"
            ours = m[name]["seconds"]
            line(f"{label}{suffix}", ours, m[f"Pass{kind}{tool}/{size}"]["seconds"], 1.2)
            two = m.get(f"Pass{kind}TwoCallFloor/{size}")
            if two:
                line(f"{label} two-call floor ({size} files)", ours, two["seconds"], 1.3,
                     reference_label="reference (statx and the write a file)")
            threaded = m.get(f"Pass{kind}TwoCallThreads/{size}")
            if threaded:
                line(f"{label} two-call floor, {threaded.get('threads', 0):.0f} threads "
                     f"({size} files)", ours, threaded["seconds"], None,
                     reference_label="reference (the same calls over threads)", judged=False)
            line(f"{label} floor{suffix}", ours, m[f"Pass{kind}Floor/{size}"]["seconds"], None,
                 reference_label="reference (one call a file)", judged=False)
    # The same date and time pass over 100,000 files, each batch recorded in the history on
    # disk before its files are written, against the pass recording nothing.
    if "HistoryPassRecorded/100000" in m:
        line("history-overhead (100000 files)", m["HistoryPassRecorded/100000"]["seconds"],
             m["HistoryPassUnrecorded/100000"]["seconds"], 1.25,
             reference_label="reference (without the history)")
    # The history's storage on its own, for information: what a change of 1,000 files pays for
    # it, and what an undo of a million files reads back before its pass.
    if "HistoryChangeStorage/1000" in m:
        print(f"history-change (1000 files: start, one batch committed, end): tavorel "
              f"{m['HistoryChangeStorage/1000']['seconds']:.4g} s, information only")
    if f"HistoryReadBack/{million}" in m:
        print(f"history-read-back ({million} records): tavorel "
              f"{m[f'HistoryReadBack/{million}']['seconds']:.4g} s, information only")
    if f"UndoTimesTavorel/{million}" in m:
        line(f"undo ({million} files)", m[f"UndoTimesTavorel/{million}"]["seconds"],
             m[f"PassTimesTavorel/{million}"]["seconds"], 1.2,
             reference_label="reference (the date and time pass)")
    if "RulePreviewTavorel/100000" in m:
        preview = m["RulePreviewTavorel/100000"]
        line("rule-preview", preview["seconds"], m["PassTimesTavorel/100000"]["seconds"], 2,
             reference_label="reference (date and time pass)")
        print(f"rule-preview: made again after an edit of the rule in "
              f"{preview.get('edit_ms', 0):.0f} ms (100 ms of it waiting for the next keystroke)")
    for size, rule in ((million, f"rule-preview ({million} files)"),):
        if f"RulePreviewTavorel/{size}" in m:
            line(rule, m[f"RulePreviewTavorel/{size}"]["seconds"],
                 m[f"PassTimesTavorel/{size}"]["seconds"], 2,
                 reference_label="reference (date and time pass)")
    if f"RulePreviewTree/{million}" in m:
        line(f"rule-preview ({million} files in {1000} folders)",
             m[f"RulePreviewTree/{million}"]["seconds"], m[f"PassTimesTavorel/{million}"]["seconds"],
             2, reference_label="reference (date and time pass over one folder)")
    for depth in (1000, 2000, 4000):
        if f"TreeWalkChainTavorel/{depth}" in m and f"TreeWalkChainFind/{depth}" in m:
            line(f"tree-walk (a chain of {depth} nested folders)",
                 m[f"TreeWalkChainTavorel/{depth}"]["seconds"],
                 m[f"TreeWalkChainFind/{depth}"]["seconds"], None, reference_label="find",
                 judged=False)
    for name, label in (("CounterpartsTavorel/2000/0", "a chain of 2000 nested folders"),
                        ("CounterpartsTavorel/0/100000", "one folder of 100000 files")):
        if name in m:
            print(f"rule-counterparts ({label}): tavorel {m[name]['seconds']:.4g} s, "
                  "information only")
    line(f"open-folder (collation {collation})", m["OpenFolderTavorel/100000"]["seconds"],
         m["OpenFolderLs/100000"]["seconds"], 1)
    if f"OpenFolderTavorel/{million}" in m:
        line(f"open-folder ({million} files)", m[f"OpenFolderTavorel/{million}"]["seconds"],
             m[f"OpenFolderLs/{million}"]["seconds"], 1)
    # Against Tavorel's window built by plain Qt; the empty window is shown for information.
    # The plain window's starts paired with Tavorel's, in turns, where the report has them.
    start = m["StartUp/tavorel"]
    plain = start["beside_ms"] / 1e3 if "beside_ms" in start else m["StartUp/plain_window"]["seconds"]
    line("start-up", start["seconds"], plain, 1.1, reference_label="reference (plain window)")
    line("start-up (empty window)", m["StartUp/tavorel"]["seconds"],
         m["StartUp/empty_window"]["seconds"], 1.5, reference_label="reference (empty window)",
         judged=False)
    big = m["PeakMemory/100000"]["peak_bytes"]
    small = m["PeakMemory/10"]["peak_bytes"]
    per_file = (big - small) / (100000 - 10)
    print(f"memory: tavorel {per_file:.0f} bytes a listed file (peak {big / 2**20:.1f} MiB with "
          f"100,000 files, {small / 2**20:.1f} MiB with 10), target <= 300 "
          f"{'met' if per_file <= 300 else 'MISSED'}")
    if f"PeakMemory/{million}" in m:
        peak = m[f"PeakMemory/{million}"]["peak_bytes"]
        bytes_each = (peak - small) / (million - 10)
        print(f"memory ({million} files): tavorel {bytes_each:.0f} bytes a listed file (peak "
              f"{peak / 2**20:.1f} MiB), reference 200 bytes, ratio {bytes_each / 200:.2f} "
              f"(target <= 1) {'met' if bytes_each <= 200 else 'MISSED'}")
    if "EventLoopWait" in m:
        wait = m["EventLoopWait"]
        worst = wait["seconds"] * 1e3
        print(f"event-loop wait ({million} files): tavorel {worst:.0f} ms, reference 100 ms, "
              f"ratio {worst / 100:.2f} (target <= 1) {'met' if worst <= 100 else 'MISSED'} "
              f"(worst lateness of a 10 ms timer: listing {wait.get('listing_ms', 0):.0f} ms, "
              f"preview {wait.get('preview_ms', 0):.0f} ms, pass {wait.get('pass_ms', 0):.0f} "
              f"ms, undo {wait.get('undo_ms', 0):.0f} ms)")
    line("scaling", m["PassTimesTavorel/100000"]["seconds"], m["PassTimesTavorel/10000"]["seconds"],
         11, reference_label="reference (10,000 files)")
    line("capture-dates (10,000 photos)", m["CaptureDatesTavorel"]["seconds"],
         m["CaptureDatesExiftool"]["seconds"], 1, reference_label="reference (exiftool -T)")
    if "CaptureDatesCamera" in m:
        camera = m["CaptureDatesCamera"]
        files = camera.get("files", 0)
        line("capture-dates (camera files)", camera["seconds"],
             m["CaptureDatesCameraExiftool"]["seconds"], 0.02,
             reference_label=f"reference (exiftool -fast2 -T, {files:.0f} files)")
        print(f"capture-dates (camera files): up to {camera.get('threads', 0):.0f} threads, "
              f"{camera.get('threads_reading', 0):.0f} of them read (the others join a reading "
              f"that has lasted 2 ms with as long again left)")
        line("capture-dates (camera files, one thread)", m["CaptureDatesCameraOneThread"]["seconds"],
             m["CaptureDatesCameraExiftool"]["seconds"], None,
             reference_label="reference (exiftool -fast2 -T)", judged=False)
    paints = m["PassTimesTavorel/100000"].get("progress_paints", 0)
    print(f"progress: the 100,000-file date and time pass painted its progress bar {paints:.0f} times")


main()
