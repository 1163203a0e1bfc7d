#!/usr/bin/env python3
"""Fails for an entry of a shipped .ts file that is unfinished, empty or
left over from a text the program no longer has, and for a translation whose
%1, %2, ... differ from its source's."""
import re
import sys
import xml.etree.ElementTree as ElementTree


def placeholders(text):
    return sorted(set(re.findall(r"%[1-9]", text or "")))


def problems(path):
    found = []
    for context in ElementTree.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            translation = message.find("translation")
            where = f"{path}: {name}: {source!r}"
            kind = translation.get("type") if translation is not None else "missing"
            if kind in ("unfinished", "obsolete", "vanished", "missing"):
                found.append(f"{where}: {kind}")
                continue
            forms = [f.text for f in translation.iter("numerusform")] or [translation.text]
            if any(not (form or "").strip() and source.strip() for form in forms):
                found.append(f"{where}: empty")
            elif any(placeholders(form) != placeholders(source) for form in forms if message.get("numerus") != "yes"):
                found.append(f"{where}: placeholders differ")
    return found


def main(paths):
    found = [problem for path in paths for problem in problems(path)]
    for problem in found:
        print(problem, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
