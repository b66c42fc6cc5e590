#!/usr/bin/env python3
"""Learned form layouts on the real sheets: per form design, learn the layout from one sheet and read
every other sheet of the design against it; then give each design's layout to the other designs' sheets,
which must be refused.

usage: layout_realdev.py ENGINE REALDEV [--out DIR] [--learn FORM=FILE ...] [--jobs 4] [--baseline] [--wrong-limit N]

Scoring is the real set's own scorer (REALDEV/score_real.py), run on a folder per design holding the
other sheets and an engine wrapper that adds --layout. --baseline scores the same folders template-free
too, for the time per sheet.
"""
import argparse, collections, json, os, re, subprocess, sys, tempfile


def slug(text):
    return re.sub(r"[^a-z0-9]+", "_", text.lower()).strip("_")[:40]


def run_engine(engine, args):
    p = subprocess.run([engine] + args, capture_output=True, text=True)
    lines = [l for l in p.stdout.splitlines() if l.strip()]
    if p.returncode != 0 or not lines:
        return {"status": f"exit {p.returncode}", "message": (p.stderr.strip().splitlines() or [""])[-1]}
    return json.loads(lines[-1])


def learn(engine, realdev, entry, out):
    answer = run_engine(engine, ["--learn-layout", "--input", os.path.join(realdev, entry["file"]), "--out-dir", out,
                                 "--questions", str(entry["questions"]), "--choices", str(entry["choices"])])
    return answer.get("layoutPath") if answer.get("status") == "ok" else None


def score(scorer, engine, folder, out, jobs):
    rows_path = os.path.join(out, "rows.json")
    p = subprocess.run([sys.executable, scorer, engine, folder, "--out", out, "--jobs", str(jobs), "--cpus", "",
                        "--json", rows_path], capture_output=True, text=True)
    overall = [l for l in p.stdout.splitlines() if l.startswith("OVERALL")]
    wrong = [l for l in p.stdout.splitlines() if re.search(r"Q\d+:", l) or "status=" in l]
    return json.load(open(rows_path)), (overall[0] if overall else p.stdout[-400:]), wrong


def totals(rows):
    t = collections.Counter()
    for r in rows:
        for k in ("n_scored", "n_single", "n_blank", "n_multi", "agree_single", "agree_blank", "agree_multi", "silent"):
            t[k] += r[k]
        t["failed"] += 1 if r["failed"] else 0
        t["ms"] += r["processing_ms"] or 0
        t["images"] += 1
    return t


def pct(a, b):
    return f"{100.0 * a / b:.2f}%" if b else "n/a"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("engine")
    ap.add_argument("realdev")
    ap.add_argument("--out", default=None)
    ap.add_argument("--learn", action="append", default=[], help="FORM-PREFIX=FILE: the sheet to learn a design from")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--baseline", action="store_true")
    ap.add_argument("--wrong-limit", type=int, default=0, help="sheets of each other design given a wrong layout (0: all)")
    a = ap.parse_args()
    engine = os.path.abspath(a.engine)
    out = a.out or tempfile.mkdtemp(prefix="layout_realdev_")
    scorer = os.path.join(a.realdev, "score_real.py")
    truth = json.load(open(os.path.join(a.realdev, "truth.json")))
    chosen = dict(x.split("=", 1) for x in a.learn)
    designs = collections.OrderedDict()
    for e in truth:
        designs.setdefault(e["form"], []).append(e)

    layouts, grand, base_grand = {}, collections.Counter(), collections.Counter()
    for form, entries in designs.items():
        if len(entries) < 2:
            continue
        d = os.path.join(out, slug(form))
        os.makedirs(d, exist_ok=True)
        order = [e for e in entries if any(form.startswith(k) and e["file"] == f for k, f in chosen.items())]
        order += [e for e in entries if e not in order]
        learned_from = layout = None
        for e in order:
            layout = learn(engine, a.realdev, e, d)
            if layout:
                learned_from = e
                break
        if not layout:
            print(f"{form[:44]:<44} no sheet learned")
            continue
        layouts[form] = (layout, learned_from)
        folder = os.path.join(d, "set")
        os.makedirs(folder, exist_ok=True)
        rest = [e for e in entries if e is not learned_from]
        for e in rest:
            link = os.path.join(folder, e["file"])
            if not os.path.lexists(link):
                os.symlink(os.path.join(os.path.abspath(a.realdev), e["file"]), link)
        json.dump(rest, open(os.path.join(folder, "truth.json"), "w"))
        wrapper = os.path.join(d, "engine_with_layout.sh")
        with open(wrapper, "w") as f:
            f.write(f'#!/bin/sh\nexec "{engine}" "$@" --layout "{layout}"\n')
        os.chmod(wrapper, 0o755)
        rows, overall, wrong = score(scorer, wrapper, folder, os.path.join(d, "runs"), a.jobs)
        t = totals(rows)
        grand.update(t)
        print(f"{form[:44]:<44} learned from {learned_from['file']}: {overall.replace('OVERALL', '').strip()}")
        for w in wrong:
            print("    " + w.strip())
        if a.baseline:
            base_rows, base_overall, _ = score(scorer, engine, folder, os.path.join(d, "baseline"), a.jobs)
            bt = totals(base_rows)
            base_grand.update(bt)
            print(f"{'':<44} template-free: {base_overall.replace('OVERALL', '').strip()}")
            print(f"{'':<44} engine ms per sheet: layout {t['ms'] / max(1, t['images']):.0f}, "
                  f"template-free {bt['ms'] / max(1, bt['images']):.0f}")

    g = grand
    print(f"\nALL DESIGNS (sheets read against a layout learned from another sheet): images={g['images']} "
          f"single={pct(g['agree_single'], g['n_single'])} blank={pct(g['agree_blank'], g['n_blank'])} "
          f"multi={pct(g['agree_multi'], g['n_multi'])} silent={pct(g['silent'], g['n_scored'])} ({g['silent']}) "
          f"failed={g['failed']} ms/sheet={g['ms'] / max(1, g['images']):.0f}")
    if a.baseline:
        b = base_grand
        print(f"template-free on the same sheets: single={pct(b['agree_single'], b['n_single'])} "
              f"blank={pct(b['agree_blank'], b['n_blank'])} silent={pct(b['silent'], b['n_scored'])} "
              f"ms/sheet={b['ms'] / max(1, b['images']):.0f}")

    # Every design's layout on the other designs' sheets: each must be refused, never read.
    refused = total = 0
    print("\nwrong layouts:")
    for form, (layout, _) in layouts.items():
        for other, entries in designs.items():
            if other == form:
                continue
            for e in entries[:a.wrong_limit or None]:
                ans = run_engine(engine, ["--input", os.path.join(a.realdev, e["file"]), "--out-dir", os.path.join(out, "wrong"),
                                          "--questions", str(e["questions"]), "--choices", str(e["choices"]), "--layout", layout])
                total += 1
                ok = ans.get("status") == "ok"
                refused += 0 if ok else 1
                if ok:
                    print(f"  READ (not refused): layout of {form[:30]} on {e['file']}")
        print(f"  layout of {form[:40]:<40} refused on other designs' sheets; a reason: "
              f"{ans.get('status')}: {ans.get('message')}")
    print(f"wrong-layout sheets refused: {refused}/{total}")


if __name__ == "__main__":
    main()
