#!/usr/bin/python3
"""Writes the import tests' spreadsheets once (Debian's python3-openpyxl); the tests only read them."""
import datetime
import io
import re
import zipfile

import openpyxl
from openpyxl.styles import Font

HERE = __file__.rsplit("/", 1)[0]


def register_xlsx():
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Recensement 2025"
    ws["A1"] = "Registre du fokontany Ambohitsoa"
    ws.merge_cells("A1:F1")
    ws.append([])
    ws.append(["N° ménage", "Nom", "Prénom(s)", "Sexe", "Né(e) le", "Lieu de naissance", "CIN", "Lien avec le chef",
               "Adresse", "Profession", "Inscrit(e)"])
    for c in ws[3]:
        c.font = Font(bold=True)
    rows = [
        ["M-01", "RAKOTOARISOA", "Jean  Claude", "M", datetime.date(1978, 3, 14), "Antsirabe", "101 211 045 678",
         "Chef de ménage", "Lot II M 45 Ambohitsoa", "Cultivateur", True],
        ["M-01", "RASOANIRINA", "Mialy", "Vavy", "05/11/1982", "Ambositra", None, "Épouse", None, None, False],
        ["M-01", "RAKOTOARISOA", "Tiana", "lahy", "2/4/09", None, None, "Fils", None, "Élève", None],
        ["M-02", "  RANDRIA  ", "Hery", "F", "31/02/1990", "Fianarantsoa", None, "Chef de ménage", "Lot III B 7 Ambohitsoa",
         None, None],
        [None, "RABE", "Naina", "X", datetime.date(1969, 12, 1), None, 117301554210, None, "Lot IV C 2", "Menuisier", None],
    ]
    for r in rows:
        ws.append(r)
    # A gap: a value in column K of a row with nothing in columns F to J.
    ws["B9"] = "RAVAO"
    ws["D9"] = "Féminin"
    ws["I9"] = "Lot V 1"
    ws["K9"] = "oui"
    for row in ws.iter_rows(min_row=4, max_row=9, min_col=5, max_col=5):
        for c in row:
            if isinstance(c.value, (datetime.date, datetime.datetime)):
                c.number_format = "dd/mm/yyyy"
    # A formula: the workbook keeps its last result, written below as a spreadsheet program does.
    ws["J10"] = "=J4"
    ws["B10"] = "RAZAFY"
    ws["I10"] = "Lot VI 3"
    ws["B11"] = "=RABEMANANJARA"
    ws["B11"].data_type = "s"  # a text that starts with "=", not a formula
    ws["I11"] = "Lot VII 8"
    second = wb.create_sheet("Notes")
    second["A1"] = "Saisie faite par le secrétariat"
    buffer = io.BytesIO()
    wb.save(buffer)
    return with_shared_strings(with_cached_formula(buffer.getvalue(), "J10", "Cultivateur"))


def with_cached_formula(xlsx, ref, value):
    """openpyxl computes no formula: give the cell the cached value a spreadsheet program leaves."""
    out = io.BytesIO()
    with zipfile.ZipFile(io.BytesIO(xlsx)) as src, zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as dst:
        for item in src.infolist():
            data = src.read(item.filename)
            if item.filename == "xl/worksheets/sheet1.xml":
                text = data.decode("utf-8")
                text = re.sub(r'<c r="%s"([^>]*)><f>([^<]*)</f><v\s*/?>(</v>)?</c>' % ref,
                              lambda m: '<c r="%s" t="str"><f>%s</f><v>%s</v></c>' % (ref, m.group(2), value), text)
                text = re.sub(r'<c r="%s"([^>]*)><f>([^<]*)</f></c>' % ref,
                              lambda m: '<c r="%s" t="str"><f>%s</f><v>%s</v></c>' % (ref, m.group(2), value), text)
                assert "<v>%s</v>" % value in text, "formula cell not found"
                data = text.encode("utf-8")
            dst.writestr(item, data)
    return out.getvalue()


def with_shared_strings(xlsx):
    """openpyxl writes its texts inline; a spreadsheet program shares them: move them to a shared
    strings part, the first one as rich text in two runs with a phonetic run (not shown)."""
    out = io.BytesIO()
    strings = []
    cell = re.compile(r'<c r="([A-Z]+[0-9]+)"((?: s="[0-9]+")?) t="inlineStr"><is><t(?: xml:space="preserve")?>([^<]*)</t></is></c>')

    def share(m):
        if m.group(3) not in strings:
            strings.append(m.group(3))
        return '<c r="%s"%s t="s"><v>%d</v></c>' % (m.group(1), m.group(2), strings.index(m.group(3)))

    with zipfile.ZipFile(io.BytesIO(xlsx)) as src, zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as dst:
        parts = {item.filename: src.read(item.filename) for item in src.infolist()}
        sheet = cell.sub(share, parts["xl/worksheets/sheet1.xml"].decode("utf-8"))
        items = []
        for i, text in enumerate(strings):
            if i == 0:
                half = len(text) // 2
                items.append('<si><r><rPr><b/></rPr><t>%s</t></r><r><t>%s</t></r><rPh sb="0" eb="1"><t>ignore</t></rPh></si>'
                             % (text[:half], text[half:]))
            else:
                items.append('<si><t xml:space="preserve">%s</t></si>' % text)
        parts["xl/worksheets/sheet1.xml"] = sheet.encode("utf-8")
        parts["xl/sharedStrings.xml"] = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
                                         '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
                                         'count="%d" uniqueCount="%d">%s</sst>' % (len(strings), len(strings), "".join(items))).encode("utf-8")
        rels = parts["xl/_rels/workbook.xml.rels"].decode("utf-8")
        parts["xl/_rels/workbook.xml.rels"] = rels.replace("</Relationships>",
            '<Relationship Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" '
            'Target="sharedStrings.xml" Id="rId9"/></Relationships>').encode("utf-8")
        types = parts["[Content_Types].xml"].decode("utf-8")
        parts["[Content_Types].xml"] = types.replace("</Types>",
            '<Override PartName="/xl/sharedStrings.xml" '
            'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>').encode("utf-8")
        for name, data in parts.items():
            dst.writestr(name, data)
    return out.getvalue()


def serial_dates_xlsx():
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Naissances"
    ws.append(["Nom", "Date de naissance", "Réside depuis", "Observations"])
    cases = [
        ("RAFARA", datetime.date(1985, 3, 12), "dd/mm/yyyy", "date, format personnalisé"),
        ("RAJAONA", datetime.date(2001, 1, 31), "mm-dd-yy", "date, format intégré 14"),
        ("RAVELO", 59, "dd/mm/yyyy", "28/02/1900"),
        ("RAKOTO", 60, "dd/mm/yyyy", "29/02/1900, qui n’a pas existé"),
        ("RANDRIA", 61, "dd/mm/yyyy", "01/03/1900"),
        ("RASOA", 31123, "General", "nombre sans format de date"),
        ("RAZAKA", datetime.time(8, 30), "h:mm", "une heure, pas une date"),
        ("RAMANA", datetime.datetime(1990, 7, 4, 15, 45), "dd/mm/yyyy hh:mm", "date et heure"),
    ]
    for name, value, fmt, note in cases:
        ws.append([name, value, datetime.date(2020, 6, 1), note])
        ws.cell(row=ws.max_row, column=2).number_format = fmt
        ws.cell(row=ws.max_row, column=3).number_format = "[$-40C]d mmmm yyyy"
    buffer = io.BytesIO()
    wb.save(buffer)
    return buffer.getvalue()


def windows_1252_csv():
    lines = [
        "N° ménage;Nom;Prénoms;Sexe;Date de naissance;Lieu de naissance;Lien avec le chef;Adresse;Situation matrimoniale",
        "12;RAKOTONIRINA;Hérilalaina;Masculin;12/03/1985;Antsirabé;Chef de ménage;Lot II M 45 Ambohitsoa;Marié",
        "12;RASOANIRINA;Mialy Noëlle;Féminin;1987-08-30;Ambositra;Conjointe;Lot II M 45 Ambohitsoa;Mariée",
        "12;RAKOTONIRINA;Fanilo;M;3/4/15;Antananarivo;Fils;;Célibataire",
        "13;RAVAONIRINA;Zoé;vavy;1/13/1950;Fénérive-Est;Chef;Lot III Ç 2;Veuve",
    ]
    return ("\r\n".join(lines) + "\r\n").encode("cp1252")


def formula_and_line_break_csv():
    text = (
        "Nom,Prénoms,Adresse,Profession,CIN\n"
        "RAKOTO,\"Jean, dit \"\"Bebe\"\"\",\"Lot 12\nAmbohitsoa\",=SOMME(A1:A9),\"101 211 045 678\"\n"
        "RABE,Naina,Lot 14,+261 34 00 000 00,\n"
    )
    return "\ufeff".encode("utf-8") + text.encode("utf-8")


with open(HERE + "/registre.xlsx", "wb") as f:
    f.write(register_xlsx())
with open(HERE + "/dates_serie.xlsx", "wb") as f:
    f.write(serial_dates_xlsx())
with open(HERE + "/accents_windows1252.csv", "wb") as f:
    f.write(windows_1252_csv())
with open(HERE + "/formule_retour_ligne.csv", "wb") as f:
    f.write(formula_and_line_break_csv())
