#!/usr/bin/env python3
"""Learned layouts on the foreign-form corpus: per design, one layout learned from a scan, then that
design's photos (and hard photos) read against it, scored with the real set's scorer.

usage: layout_foreign.py LAYOUT_BENCH FOREIGN_FORMS_TOOL --out DIR [--count N] [--seed S] [--jobs 4]
                         [--conditions photo,hard] [--designs a,b,...] [--wrong-limit N] [--sheets]
                         [--engine PATH]

LAYOUT_BENCH is build/default/bin/layout_bench: it learns each design's layout from its scan, reads the
design's sheets against it and template-free, scores both (any number of choices) and checks that every
design's layout is refused on the other designs' sheets.
"""
import argparse, json, os, shutil, subprocess


def make(tool, out, design, condition, count, seed):
    subprocess.run([tool, "--out", out, "--count", str(count), "--seed", str(seed), "--condition", condition,
                    "--design", design], check=True, capture_output=True)
    return json.load(open(os.path.join(out, "truth.json")))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("bench")
    ap.add_argument("tool")
    ap.add_argument("--out", required=True)
    ap.add_argument("--count", type=int, default=10)
    ap.add_argument("--seed", type=int, default=20)
    ap.add_argument("--conditions", default="photo,hard")
    ap.add_argument("--designs", default="")
    ap.add_argument("--wrong-limit", type=int, default=2)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--sheets", action="store_true")
    ap.add_argument("--engine", default="", help="the engine the bench runs (default: the one it was built with)")
    a = ap.parse_args()
    designs = a.designs.split(",") if a.designs else [
        d for d in subprocess.run([a.tool, "--list"], capture_output=True, text=True).stdout.split() if d != "random"]
    for condition in a.conditions.split(","):
        folder = os.path.join(a.out, condition, "set")
        os.makedirs(folder, exist_ok=True)
        truth, learn = [], []
        for design in designs:
            # The sheet learned from: a scan of the design, never one of the sheets scored.
            for kind, count, seed in (("scan", 1, a.seed + 1000), (condition, a.count, a.seed)):
                made = os.path.join(a.out, condition, "made", design, kind)
                entries = make(a.tool, made, design, kind, count, seed)
                for e in entries:
                    shutil.copy(os.path.join(made, e["file"]), os.path.join(folder, e["file"]))
                    truth.append(e)
                if kind == "scan":
                    learn.append(f"{entries[0].get('design', entries[0]['form'])}={entries[0]['file']}")
        json.dump(truth, open(os.path.join(folder, "truth.json"), "w"))
        print(f"== condition {condition}: {len(designs)} designs, {a.count} sheets each", flush=True)
        cmd = [a.bench, "--jobs", str(a.jobs), "--wrong-limit", str(a.wrong_limit)] + (["--sheets"] if a.sheets else []) + (
            ["--engine", a.engine] if a.engine else [])
        for l in learn:
            cmd += ["--learn", l]
        cmd.append(folder)
        subprocess.run(cmd, check=True)


if __name__ == "__main__":
    main()
