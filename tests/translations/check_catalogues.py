#!/usr/bin/env python3
"""The catalogues of the interface's languages against the sources.

usage: check_catalogues.py LUPDATE SOURCE_DIR

lupdate reads the sources into a copy of each translations/rivuka_<code>.ts, as
"cmake --build ... --target update_translations" would. Then every text of the
program must have a finished translation (no "unfinished"), no entry may be left
for a text the program no longer has ("vanished", "obsolete"), every translation
keeps the placeholders (%1, %2 ...) of its text and marks a key letter with "&"
where its text has one (a menu may get one in a language where it had none).
"""
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

lupdate, source = sys.argv[1], pathlib.Path(sys.argv[2])
catalogues = sorted((source / "translations").glob("rivuka_*.ts"))
if not catalogues:
    sys.exit("FAIL: no catalogue in translations/")
placeholder = re.compile(r"%\d+")
accelerator = re.compile(r"&[^& ]")
failures = []
with tempfile.TemporaryDirectory() as work:
    for catalogue in catalogues:
        copy = pathlib.Path(work) / catalogue.name
        shutil.copy(catalogue, copy)
        subprocess.run([lupdate, "-silent", "-locations", "none", "app", "edit", "ui", "-ts", str(copy)],
                       cwd=source, check=True)
        messages = ET.parse(copy).getroot().iter("message")
        count = 0
        for message in messages:
            count += 1
            text = message.findtext("source") or ""
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "missing"
            words = (translation.text or "") if translation is not None else ""
            where = f"{catalogue.name}: {text!r}"
            if kind in ("unfinished", "missing") or (kind is None and not words):
                failures.append(f"{where}: not translated")
            elif kind in ("vanished", "obsolete"):
                failures.append(f"{where}: the program no longer has this text")
            elif sorted(placeholder.findall(text)) != sorted(placeholder.findall(words)):
                failures.append(f"{where}: the placeholders differ in {words!r}")
            elif accelerator.search(text) and not accelerator.search(words):
                failures.append(f"{where}: no key letter in {words!r}")
        if count < 100:
            failures.append(f"{catalogue.name}: only {count} texts: lupdate did not read the sources")
for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
sys.exit(1 if failures else 0)
