#!/usr/bin/env python3
"""Fails for an entry of a shipped .ts file that is unfinished, empty or
left over from a text the program no longer has, for a translation whose
%1, %2, ... differ from its source's, and for a translation that breaks its
language's rules:
- the terms table beside the .ts file (terms_LANG.tsv): where the source
  names a thing, the translation uses the one word for it and none of the
  words the table rules out for it;
- quotes: German „...“, Spanish «...», French « ... »; no straight double
  quotes outside HTML tags;
- French spacing: a narrow no-break space (U+202F) before ; ? ! and a
  no-break space (U+00A0) before : and inside « »."""
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

NBSP = "\u00a0"
NNBSP = "\u202f"
QUOTES = {"de": ("„", "“"), "es": ("«", "»"), "fr": ("«", "»")}


def placeholders(text):
    return sorted(set(re.findall(r"%[1-9]", text or "")))


def without_access_keys(text):
    # "&Store entry" reads "Store entry"; "&nbsp;" stays an entity.
    return re.sub(r"&(?![A-Za-z]+;)", "", text)


def outside_tags(text):
    return re.sub(r"<[^>]*>", " ", text)


def language_of(path):
    match = re.search(r"_([a-z]{2})\.ts$", os.path.basename(path))
    return match.group(1) if match else ""


def read_terms(path):
    """Rows (english, [words], [never]) of a terms table; none when absent."""
    if not os.path.exists(path):
        return []
    rows = []
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            cells = line.split("\t")
            if len(cells) < 2 or not cells[0] or not cells[1]:
                raise ValueError(f"{path}:{number}: a row needs the English and the word, split by a tab")
            never = cells[2].split("|") if len(cells) > 2 and cells[2] else []
            words = [] if cells[1] == "-" else cells[1].split("|")
            rows.append((re.compile(cells[0], re.IGNORECASE), words, never))
    return rows


def term_problems(terms, source, text):
    found = []
    plain_source = without_access_keys(source)
    plain = without_access_keys(text)
    for english, words, never in terms:
        if not english.search(plain_source):
            continue
        if words and not any(word.casefold() in plain.casefold() for word in words):
            found.append(f"does not say {' or '.join(repr(w) for w in words)} for {english.pattern!r}")
        # A word ruled out is matched as written, from a word's start:
        # "Défaut" is ruled out, "par défaut" is not.
        for word in never:
            if re.search(r"(?<!\w)" + re.escape(word), plain):
                found.append(f"says {word!r}, which the terms table rules out for {english.pattern!r}")
    return found


def quote_problems(language, text):
    if language not in QUOTES:
        return []
    found = []
    bare = outside_tags(text)
    if '"' in bare:
        found.append('straight double quotes (use ' + "...".join(QUOTES[language]) + ")")
    others = {mark for pair in QUOTES.values() for mark in pair} - set(QUOTES[language])
    if language == "de":
        others.discard("“")  # the German closing quote is the English opening one
    if any(mark in bare for mark in others):
        found.append("quotes of another language")
    return found


def french_spacing_problems(text):
    found = []
    bare = re.sub(r"&[A-Za-z]+;", "", outside_tags(text))
    for match in re.finditer(r"[;?!]", bare):
        before = bare[match.start() - 1] if match.start() else ""
        if before and before not in (NNBSP, "?", "!", "\n"):
            found.append(f"{match.group()!r} without a narrow no-break space (U+202F) before it")
    for match in re.finditer(r"(.):(?=\s|$)", bare):
        if match.group(1) != NBSP:
            found.append("':' without a no-break space (U+00A0) before it")
    if re.search("«(?!" + NBSP + ")", bare) or re.search("(?<!" + NBSP + ")»", bare):
        found.append("« » without no-break spaces (U+00A0) inside them")
    return found


def translation_problems(language, terms, source, text):
    found = term_problems(terms, source, text) + quote_problems(language, text)
    if language == "fr":
        found += french_spacing_problems(text)
    return found


def problems(path):
    found = []
    language = language_of(path)
    terms = read_terms(os.path.join(os.path.dirname(path), f"terms_{language}.tsv"))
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
                continue
            if any(placeholders(form) != placeholders(source) for form in forms if message.get("numerus") != "yes"):
                found.append(f"{where}: placeholders differ")
            for form in forms:
                found += [f"{where}: {problem}" for problem in translation_problems(language, terms, source, form)]
    return found


def main(paths):
    found = [problem for path in paths for problem in problems(path)]
    for problem in found:
        print(problem, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
