#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the English catalogues against docs/glossary.md.

Wherever a German source text contains a glossary row's German stem, its
translation must contain the row's English term; no translation may use a
wording of the table "Wordings not used". Any letter case.

Usage: glossary_check.py GLOSSARY.md CATALOGUE.ts...
"""
import re
import sys
import xml.etree.ElementTree as ET


def tables(markdown):
    """The rows of each table under a '## ' heading, by heading."""
    result, heading = {}, None
    for line in markdown.splitlines():
        if line.startswith("## "):
            heading = line[3:].strip()
            result[heading] = []
        elif heading and line.startswith("|") and not re.match(r"^\|[-| ]+\|$", line):
            result[heading].append([cell.strip() for cell in line.strip().strip("|").split("|")])
    return {name: rows[1:] for name, rows in result.items()}  # without the header row


def messages(path):
    for message in ET.parse(path).getroot().iter("message"):
        source = message.findtext("source") or ""
        translation = message.find("translation")
        forms = [translation.text or ""] if translation is not None else []
        if translation is not None:
            forms += [form.text or "" for form in translation.findall("numerusform")]
        yield source, " ".join(forms)


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        glossary = tables(f.read())
    terms = [(row[2], row[3]) for row in glossary["Terms"] if len(row) >= 4 and row[2] and row[3]]
    avoided = [row[0] for row in glossary["Wordings not used"] if row and row[0]]
    if len(terms) < 10 or not avoided:
        print(f"{argv[1]}: the glossary tables could not be read", file=sys.stderr)
        return 2
    problems = []
    for path in argv[2:]:
        for source, translation in messages(path):
            for stem, english in terms:
                if stem.lower() in source.lower() and english.lower() not in translation.lower():
                    problems.append(f"{path}: »{source}« contains »{stem}«, but »{translation}« lacks »{english}«")
            for wording in avoided:
                if wording.lower() in translation.lower():
                    problems.append(f"{path}: »{translation}« uses »{wording}«")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
