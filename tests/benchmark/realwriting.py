#!/usr/bin/env python3
"""What the gate does to text people wrote, under each font set.

Gathers real writing from this machine into a folder of bodies, as editors
write them (paragraphs, line breaks, preformatted text): the translations of
the message catalogues under /usr/share/locale, grouped by language; the
translated manual pages under /usr/share/man/<language>, rendered to text, as
one <pre> and as paragraphs; and two-language mails, each English message
followed by its translation. Each body is repeated up to just under the body
limit (1 MiB of UTF-8), and the first language of each script also to 64 KB
and 256 KB. Nothing gathered is kept in the source tree: the bodies and the
tables go to <build>/realwriting.

Then runs outside_html_benchmark --real_writing over them under each of five
font sets: the four test sets (bare, fallback, full, desktop: the fontconfig
files the build lays out under <build>/tests/fonts) and "machine", the
system's own fonts, and writes one markdown table a set, with a summary, to
<build>/realwriting/tables.md. A body is whole when the gate changed nothing,
no letter shows replaced, no line or block is lost, the text Qt shows is the
text Qt reads of what was written, and the editor opens it editable.

Run by hand (never by CTest), in a Release tree of its own, about 20 minutes
with 4 jobs:
  cmake -S . -B build/release-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON
  ninja -C build/release-bench -j4 outside_html_benchmark
  python3 tests/benchmark/realwriting.py --build build/release-bench --jobs 4
--print adds the Print Preview and Export to PDF ratios (much slower);
--sets chooses the font sets; --gather-only stops after the bodies; --reuse
runs the bodies gathered last time, --only those whose names match (into
tables-only.md).
"""

import argparse
import collections
import concurrent.futures
import gettext
import html
import os
import re
import subprocess
import sys
import unicodedata
from pathlib import Path

BODY_LIMIT = 1024 * 1024
# Just under the limit, as the client saves no more than it admits.
SIZES = {"1024k": BODY_LIMIT - 64, "256k": 256 * 1024, "64k": 64 * 1024}
FONT_SETS = ["bare", "fallback", "full", "desktop", "machine"]
# Languages a script keeps at most, the ones with the most text first: every
# script shows, and the large ones do not fill the run.
PER_SCRIPT = {"Latin": 8, "Cyrillic": 4, "Arabic": 3, "Devanagari": 3, "Han": 3}
PER_SCRIPT_DEFAULT = 2
# A language with less translated text than this is left out.
LEAST_TEXT = 400
# Text read of a language's catalogues and of its manual pages, at most.
MOST_TEXT = 400 * 1024
MOST_PAGES = 12

# As a mail or office program writes a body: not as Qt's own rich text, whose
# marker makes Qt read a <pre> as its own writer's, where a line end is no
# new line.
HEAD = '<!DOCTYPE html>\n<html><head><meta charset="utf-8" /></head><body>\n'
TAIL = "</body></html>\n"

# printf, Python, shell and brace placeholders: a string of nothing else
# (and punctuation) is a format, not writing.
FORMAT = re.compile(r"%(\([^)]*\))?[-+ #0']*(\d+\$)?[\d*]*(\.[\d*]+)?(hh|h|ll|l|L|q|j|z|t|I64|I32)?"
                    r"[diouxXeEfFgGcrsSpn%]|\{[^}]*\}|\$\{?\w+\}?|<[^>]*>|&\w+;")

SCRIPT_NAMES = {"CJK": "Han", "HIRAGANA": "Kana", "KATAKANA": "Kana", "HANGUL": "Hangul",
                "CANADIAN": "Canadian", "OL": "Ol Chiki", "MEETEI": "Meetei Mayek"}


def script_of(letter):
    try:
        name = unicodedata.name(letter)
    except ValueError:
        return None
    word = name.split()[0]
    return SCRIPT_NAMES.get(word, word.title())


def dominant_script(text):
    counts = collections.Counter()
    for letter in text[:20000]:
        if unicodedata.category(letter).startswith("L"):
            script = script_of(letter)
            if script:
                counts[script] += 1
    if not counts:
        return "None"
    # Japanese is kana and Han: named for its kana where it has many.
    if counts["Kana"] > counts["Han"] / 4 and counts["Kana"] > 0:
        return "Kana"
    script = counts.most_common(1)[0][0]
    # Latin of command names and placeholders in a catalogue of another
    # script: the script its letters are mostly in besides Latin.
    others = [(count, name) for name, count in counts.items() if name != "Latin"]
    if script == "Latin" and others and max(others)[0] > counts["Latin"] / 10:
        return max(others)[1]
    return script


def letters_in(text):
    return sum(1 for letter in FORMAT.sub("", text) if unicodedata.category(letter)[0] in "LM")


def language_of(folder):
    return folder.replace("@", "+")


def read_catalogues(locale_root):
    """Pairs of (English, translation) by language, in catalogue order."""
    by_language = collections.defaultdict(list)
    amount = collections.Counter()
    for folder in sorted(os.listdir(locale_root)):
        messages = Path(locale_root, folder, "LC_MESSAGES")
        if folder.startswith("en") or not messages.is_dir():
            continue
        seen = set()
        for catalogue in sorted(messages.glob("*.mo")):
            if amount[folder] >= MOST_TEXT:
                break
            try:
                with open(catalogue, "rb") as file:
                    translations = gettext.GNUTranslations(file)
            except (OSError, UnicodeDecodeError, LookupError, ValueError) as error:
                print(f"skipped {catalogue}: {error}", file=sys.stderr)
                continue
            for key, translated in translations._catalog.items():
                english = key[0] if isinstance(key, tuple) else key
                if isinstance(key, tuple) and key[1] != 0:
                    continue
                english = english.split("\x04")[-1]
                if not english or not isinstance(translated, str) or translated == english:
                    continue
                if letters_in(translated) < 3 or translated in seen:
                    continue
                seen.add(translated)
                by_language[language_of(folder)].append((english, translated))
                amount[folder] += len(translated.encode())
    return by_language


def render_page(page):
    """The page as `man` shows it 80 columns wide, without its bold and
    underlining; empty where groff fails or takes too long."""
    command = (f"zcat -f '{page}' | preconv -e UTF-8 | groff -t -man -Tutf8 -rLL=80n -P-cbou")
    try:
        result = subprocess.run(["sh", "-c", command], capture_output=True, timeout=120)
    except subprocess.TimeoutExpired:
        return ""
    # groff may cut a wide letter at a line's end: what was not written is
    # left out, so that a replacement character in a body is the gate's.
    return result.stdout.decode("utf-8", "replace").replace("\ufffd", "") if result.returncode == 0 else ""


def read_manual_pages(man_root, jobs):
    """Rendered text of each language's translated manual pages."""
    pages = {}
    for folder in sorted(os.listdir(man_root)):
        if folder.startswith("man") or not Path(man_root, folder).is_dir():
            continue
        pages[language_of(folder)] = sorted(p for p in Path(man_root, folder).glob("man*/*") if p.is_file())
    texts = {}
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for language, files in pages.items():
            text = ""
            for rendered in pool.map(render_page, files[:MOST_PAGES]):
                text += rendered
                if len(text.encode()) >= MOST_TEXT:
                    break
            if letters_in(text) > LEAST_TEXT:
                texts[language] = text
    return texts


def filled(pieces, size, open_="", close=""):
    """Pieces in turn, again from the first, up to `size` bytes with the head."""
    room = size - len((HEAD + open_ + close + TAIL).encode())
    body, used = [], 0
    while pieces:
        progress = False
        for piece in pieces:
            length = len(piece.encode())
            if used + length > room:
                return HEAD + open_ + "".join(body) + close + TAIL
            body.append(piece)
            used += length
            progress = True
        if not progress:
            break
    return HEAD + open_ + "".join(body) + close + TAIL


def paragraph(text):
    """A paragraph as an editor writes it: its line breaks as <br>."""
    return "<p>" + "<br>".join(html.escape(line, quote=False) for line in text.split("\n")) + "</p>\n"


def wide(letter):
    return unicodedata.east_asian_width(letter) in "WF"


def man_paragraphs(text):
    """The rendered page's paragraphs, their lines joined as a person would
    write them: with a space, and without one between wide letters."""
    pieces = []
    for block in re.split(r"\n\s*\n", text):
        lines = [line.strip() for line in block.split("\n") if line.strip()]
        if not lines:
            continue
        joined = lines[0]
        for line in lines[1:]:
            joined += ("" if wide(joined[-1]) and wide(line[0]) else " ") + line
        pieces.append(paragraph(joined))
    return pieces


def gather(folder, jobs):
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.glob("*.html"):
        old.unlink()
    catalogues = read_catalogues("/usr/share/locale")
    languages = []
    for language, pairs in catalogues.items():
        text = "\n".join(translated for _, translated in pairs)
        if letters_in(text) >= LEAST_TEXT:
            languages.append((len(text.encode()), language, dominant_script(text)))
    chosen = collections.defaultdict(list)
    for amount, language, script in sorted(languages, reverse=True):
        if len(chosen[script]) < PER_SCRIPT.get(script, PER_SCRIPT_DEFAULT):
            chosen[script].append(language)
    manuals = read_manual_pages("/usr/share/man", jobs)
    bodies = []

    def write(kind, language, script, size, content):
        name = f"{kind}-{language}-{script.replace(' ', '')}-{size}.html"
        Path(folder, name).write_text(content, encoding="utf-8")
        bodies.append(name)

    for script, names in sorted(chosen.items()):
        for index, language in enumerate(names):
            pairs = catalogues[language]
            sizes = list(SIZES) if index == 0 else ["1024k"]
            for size in sizes:
                write("mo", language, script, size,
                      filled([paragraph(translated) for _, translated in pairs], SIZES[size]))
            write("mail", language, script, "1024k",
                  filled([paragraph(english) + paragraph(translated) for english, translated in pairs],
                         SIZES["1024k"]))
    seen_scripts = set()
    for language, text in sorted(manuals.items()):
        script = dominant_script(text)
        sizes = list(SIZES) if script not in seen_scripts else ["1024k"]
        seen_scripts.add(script)
        lines = [html.escape(line, quote=False) + "\n" for line in text.split("\n")]
        for size in sizes:
            write("manpre", language, script, size, filled(lines, SIZES[size], "<pre>", "</pre>"))
            write("manp", language, script, size, filled(man_paragraphs(text), SIZES[size]))
    scripts = sorted(set(chosen) | seen_scripts)
    all_languages = sorted(set(sum(chosen.values(), [])) | set(manuals))
    print(f"{len(bodies)} bodies, {len(all_languages)} languages, {len(scripts)} scripts: {', '.join(scripts)}")
    return bodies, all_languages, scripts


COLUMNS = ["name", "bytes", "simplification", "no_face", "replaced", "written_lines", "shown_lines",
           "written_blocks", "shown_blocks", "first_difference", "editable", "ms", "flat_ms", "pdf", "preview"]


# What a row says of a body that ended the program: nothing shown of it.
COLUMNS_CRASHED = dict.fromkeys(COLUMNS, "0") | {"first_difference": "0", "written_lines": "1",
                                                 "written_blocks": "1", "pdf": "-", "preview": "-"}


def run_shard(program, font_set, build, files, turns, print_):
    """The rows of `files` under `font_set`. A body that ends the program
    (a crash, an abort) gets a row that says so, and the rest go on."""
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    environment.pop("FONTCONFIG_FILE", None)
    environment.pop("BRINDLEX_TEST_FONT_SET", None)
    if font_set != "machine":
        environment["FONTCONFIG_FILE"] = str(Path(build, "tests", "fonts", font_set, "fonts.conf"))
    rows, left = [], list(files)
    while left:
        command = [str(program), "--real_writing", f"--turns={turns}"] + (["--print"] if print_ else []) + left
        result = subprocess.run(command, env=environment, capture_output=True, text=True)
        for line in result.stdout.splitlines()[1:]:
            fields = line.split("\t")
            if len(fields) == len(COLUMNS):
                rows.append(dict(zip(COLUMNS, fields)))
                left.pop(0)
        if result.returncode == 0 and not left:
            break
        if left:
            crashed = left.pop(0)
            print(f"{font_set}: {Path(crashed).stem} ended the program with {result.returncode}\n"
                  f"{result.stderr[-2000:]}", file=sys.stderr)
            rows.append(dict(COLUMNS_CRASHED, name=Path(crashed).stem, bytes=str(os.path.getsize(crashed) if os.path.exists(crashed) else 0),
                             simplification=f"ended {result.returncode}"))
    return font_set, rows


def verdict(row):
    """What happened to the body, empty when it is whole."""
    lost_lines = int(row["written_lines"]) - int(row["shown_lines"])
    lost_blocks = int(row["written_blocks"]) - int(row["shown_blocks"])
    what = []
    if row["simplification"] != "No":
        what.append(row["simplification"])
    if int(row["replaced"]):
        what.append(f"{row['replaced']} letters replaced")
    if lost_lines:
        what.append(f"{lost_lines} lines lost" if lost_lines > 0 else f"{-lost_lines} lines more")
    if lost_blocks:
        what.append(f"{lost_blocks} blocks lost" if lost_blocks > 0 else f"{-lost_blocks} blocks more")
    if int(row["first_difference"]) >= 0:
        what.append(f"text differs from letter {row['first_difference']}")
    if row["editable"] != "1":
        what.append("read-only")
    return ", ".join(what)


def ratio(row):
    return float(row["ms"]) / max(float(row["flat_ms"]), 1.0)


def table(rows, print_):
    head = ["body", "KiB", "gate", "no face", "replaced", "lines lost", "blocks lost", "text", "editable",
            "ms", "flat ms", "ratio"] + (["PDF", "preview"] if print_ else [])
    lines = ["| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
    for row in rows:
        difference = int(row["first_difference"])
        cells = [row["name"], f"{int(row['bytes']) / 1024:.0f}", row["simplification"],
                 "yes" if row["no_face"] == "1" else "", row["replaced"],
                 str(int(row["written_lines"]) - int(row["shown_lines"])),
                 str(int(row["written_blocks"]) - int(row["shown_blocks"])),
                 "same" if difference < 0 else f"differs at {difference}",
                 "yes" if row["editable"] == "1" else "**no**", row["ms"], row["flat_ms"],
                 f"{ratio(row):.2f}" + (" **>2**" if ratio(row) > 2 else "")]
        if print_:
            cells += [row["pdf"], row["preview"]]
        lines.append("| " + " | ".join(cells) + " |")
    return "\n".join(lines)


def summary(font_set, rows):
    whole = sum(1 for row in rows if not verdict(row))
    worst = sorted(rows, key=ratio, reverse=True)[:3]
    kinds = collections.Counter(row["simplification"] for row in rows)
    read_only = sum(1 for row in rows if row["editable"] != "1")
    replaced = sum(1 for row in rows if int(row["replaced"]))
    no_face = sum(1 for row in rows if row["no_face"] == "1")
    over = sum(1 for row in rows if ratio(row) > 2)
    return (f"**{font_set}**: {whole}/{len(rows)} bodies whole; gate: "
            + ", ".join(f"{kind} {count}" for kind, count in sorted(kinds.items()))
            + f"; read-only {read_only}; letters replaced in {replaced}; letters no face has in {no_face};"
            f" ratio > 2: {over}; worst ratios: "
            + ", ".join(f"{row['name']} {ratio(row):.2f}" for row in worst))


def main():
    root = Path(__file__).resolve().parents[2]
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=str(root / "build" / "release-bench"))
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--turns", type=int, default=3)
    parser.add_argument("--sets", default=",".join(FONT_SETS))
    parser.add_argument("--print", action="store_true", dest="print_")
    parser.add_argument("--gather-only", action="store_true")
    parser.add_argument("--reuse", action="store_true", help="the bodies the last run gathered")
    parser.add_argument("--only", default="", help="the bodies whose names this expression finds")
    arguments = parser.parse_args()
    build = Path(arguments.build).resolve()
    out = build / "realwriting"
    program = build / "tests" / "benchmark" / "outside_html_benchmark"
    if not program.exists() and not arguments.gather_only:
        sys.exit(f"{program} is missing: ninja -C {build} outside_html_benchmark")
    if arguments.reuse:
        bodies = sorted(path.name for path in (out / "bodies").glob("*.html"))
        languages = sorted({name.split("-")[1] for name in bodies})
        scripts = sorted({name.split("-")[2] for name in bodies})
    else:
        bodies, languages, scripts = gather(out / "bodies", arguments.jobs)
    bodies = [name for name in bodies if re.search(arguments.only, name)]
    if arguments.gather_only:
        return
    sets = [name for name in arguments.sets.split(",") if name]
    # Each set's bodies in as many shards as there are jobs, the longest
    # first, so that the jobs end together.
    files = [str(out / "bodies" / name) for name in sorted(bodies, key=lambda n: ("1024k" not in n, n))]
    shards = [(font_set, files[shard::arguments.jobs]) for font_set in sets for shard in range(arguments.jobs)]
    results = collections.defaultdict(list)
    with concurrent.futures.ThreadPoolExecutor(arguments.jobs) as pool:
        futures = [pool.submit(run_shard, program, font_set, build, shard, arguments.turns, arguments.print_)
                   for font_set, shard in shards if shard]
        for future in concurrent.futures.as_completed(futures):
            font_set, rows = future.result()
            results[font_set] += rows
    report = [f"# Real writing through the gate\n\n{len(bodies)} bodies, {len(languages)} languages "
              f"({', '.join(languages)}), {len(scripts)} scripts ({', '.join(scripts)}).\n"
              "Whole: the gate changed nothing, no letter replaced, no line or block lost, the text as Qt "
              "reads what was written, editable. ms: gate and open in the document editor at 800 px, "
              "median of the turns; ratio: next to a flat body of the same size.\n"]
    for font_set in sets:
        rows = sorted(results[font_set], key=lambda row: row["name"])
        report.append(f"## {font_set}\n\n{summary(font_set, rows)}\n\n{table(rows, arguments.print_)}\n")
        flagged = [row for row in rows if verdict(row) or ratio(row) > 2]
        print(summary(font_set, rows))
        for row in flagged:
            print(f"  {row['name']} ({int(row['bytes']) / 1024:.0f} KiB): {verdict(row) or 'whole'}, "
                  f"ratio {ratio(row):.2f}")
    # A run of some bodies leaves the last full run's tables as they are.
    tables = out / ("tables-only.md" if arguments.only else "tables.md")
    tables.write_text("\n".join(report), encoding="utf-8")
    print(f"tables: {tables}")


if __name__ == "__main__":
    main()
