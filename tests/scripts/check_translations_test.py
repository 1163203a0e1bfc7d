#!/usr/bin/env python3
"""The translation check catches the faults it is there for: a word the
terms table rules out or a missing term, straight or foreign quotes, and
French spacing; and the shipped translations pass it."""
import glob
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CHECK = os.path.join(ROOT, "scripts", "check_translations.py")
NBSP, NNBSP = "\u00a0", "\u202f"

TERMS = {
    "fr": "tripmeter\tcompteur de trajet\ttripmètre\n^default$\tpar défaut\tDéfaut\n.\t-\tappareil\n",
    "de": "\\bdelete\tlösch\tentfern\n",
    "es": "tripmeter\tordenador de viaje\tcuentakilómetros\n",
}


def ts_file(folder, language, source, translation):
    def escape(text):
        return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")
    path = os.path.join(folder, f"diagnosis_{language}.ts")
    with open(path, "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n<TS version="2.1">\n<context>\n'
                  f"<name>X</name>\n<message>\n<source>{escape(source)}</source>\n"
                  f"<translation>{escape(translation)}</translation>\n</message>\n</context>\n</TS>\n")
    with open(os.path.join(folder, f"terms_{language}.tsv"), "w", encoding="utf-8") as out:
        out.write("# english\tword\tnever\n" + TERMS[language])
    return path


def check(*paths):
    run = subprocess.run([sys.executable, CHECK, *paths], capture_output=True, text=True)
    return run.returncode, run.stderr


class CheckTranslations(unittest.TestCase):
    CASES = [
        # language, source, translation, fails, what the report names
        ("fr", "No tripmeter on %1 ports", "Aucun compteur de trajet sur %1 ports", False, ""),
        ("fr", "No tripmeter on %1 ports", "Aucun tripmètre sur %1 ports", True, "tripmètre"),
        ("fr", "Default", "Défaut", True, "Défaut"),
        ("fr", "Default", "Par défaut", False, ""),
        ("fr", "Another device answers", "Un autre appareil répond", True, "appareil"),
        ("fr", "Set time?", "Régler l'heure ?", True, "U+202F"),
        ("fr", "Set time?", "Régler l'heure?", True, "U+202F"),
        ("fr", "Set time?", f"Régler l'heure{NNBSP}?", False, ""),
        ("fr", "Outcome: %1", "Résultat : %1", True, "U+00A0"),
        ("fr", "Outcome: %1", f"Résultat{NBSP}: %1", False, ""),
        ("fr", "at 12:30; http://x", f"à 12:30{NNBSP}; http://x", False, ""),
        ("fr", 'An entry "verified"', "Une entrée « vérifié »", True, "« »"),
        ("fr", 'An entry "verified"', f"Une entrée «{NBSP}vérifié{NBSP}»", False, ""),
        ("fr", 'An entry "verified"', 'Une entrée "vérifié"', True, "straight"),
        ("fr", "<b>Bold</b>: a &nbsp; b", f'<b style="x">Gras</b>{NBSP}: a &nbsp; b', False, ""),
        ("de", 'An entry "verified"', 'Ein Eintrag "geprüft"', True, "straight"),
        ("de", 'An entry "verified"', "Ein Eintrag „geprüft“", False, ""),
        ("de", 'An entry "verified"', "Ein Eintrag «geprüft»", True, "another language"),
        ("de", "&Delete setup from file", "Konfiguration aus Datei &entfernen", True, "lösch"),
        ("de", "&Delete setup from file", "Konfiguration aus Datei &löschen", False, ""),
        ("es", 'No contact, "Is Hexor connected?"', "Sin contacto, «¿Está Hexor conectado?»", False, ""),
        ("es", 'No contact, "Is Hexor connected?"', 'Sin contacto, "¿Está Hexor conectado?"', True, "straight"),
        ("es", "A tripmeter", "Un cuentakilómetros", True, "ordenador de viaje"),
    ]

    def test_cases(self):
        for language, source, translation, fails, named in self.CASES:
            with self.subTest(language=language, translation=translation), tempfile.TemporaryDirectory() as folder:
                status, report = check(ts_file(folder, language, source, translation))
                self.assertEqual(status != 0, fails, report)
                self.assertIn(named, report)

    def test_shipped_translations_pass(self):
        files = sorted(glob.glob(os.path.join(ROOT, "diagnosis", "translations", "diagnosis_*.ts")))
        self.assertEqual(len(files), 3)
        status, report = check(*files)
        self.assertEqual(status, 0, report)


if __name__ == "__main__":
    unittest.main()
