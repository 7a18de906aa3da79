#!/usr/bin/env python3
"""Writes the demo board's BBS lists, catalog, header file, companions,
advertisements and the list files offered for download. Every board in them is
fictional: the numbers are 555-01xx."""

import os
import random

DEMO = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "demo")
RECORD = 79
AREA_COLUMN = 33
STATE_COLUMN = 46

# Area codes in list order: each code's boards stand together, as the area-code
# search expects.
AREAS = [
    ("201", "NJ"), ("212", "NY"), ("301", "MD"), ("312", "IL"), ("404", "GA"), ("415", "CA"),
    ("503", "OR"), ("609", "NJ"), ("617", "MA"), ("713", "TX"), ("718", "NY"), ("808", "HI"),
    ("818", "CA"), ("908", "NJ"), ("919", "NC"),
]
FIRST = ["Silicon", "Midnight", "Blue", "Copper", "Phantom", "Lunar", "Iron", "Crystal", "Rusty",
         "Velvet", "Electric", "Quiet", "Amber", "Northern", "Hidden", "Atomic", "Prairie", "Harbor",
         "Neon", "Granite"]
SECOND = ["Swamp", "Express", "Lighthouse", "Modem", "Attic", "Station", "Castle", "Garage", "Oasis",
          "Junction", "Frontier", "Outpost", "Library", "Tavern", "Workshop", "Lagoon", "Circuit",
          "Carnival", "Orchard", "Terminal"]
SUFFIX = ["BBS", "Board", "Online", "Exchange", "Connection"]
SPEEDS = ["1200", "2400", "2400", "9600", "9600", "14.4"]
SOFTWARE = ["PCBoard", "RBBS-PC", "Wildcat!", "QuickBBS", "Opus", "Auntie", "WWIV", "TBBS"]
SYMBOLS = ["", "", "$", "M", "V", "P", "S", "W", "PS", "$W", "MP"]


def board_record(rng, area, state, serial):
    name = f"{rng.choice(FIRST)} {rng.choice(SECOND)} {rng.choice(SUFFIX)}"
    phone = f"{area}-555-01{serial:02d}"
    fields = (f"{name:<30.30}  {phone} {state}  {rng.choice(SPEEDS):<5} "
              f"{rng.choice(SOFTWARE):<10} {rng.choice(SYMBOLS)}")
    record = f"{fields:<{RECORD}.{RECORD}}"
    assert record[AREA_COLUMN - 1:AREA_COLUMN + 2] == area
    assert record[STATE_COLUMN - 1:STATE_COLUMN + 1] == state
    return record


def searchable_list(rng, areas, boards_per_area):
    records = []
    for area, state in areas:
        for serial in range(rng.randint(*boards_per_area)):
            records.append(board_record(rng, area, state, serial))
    data = "".join(records).encode("cp437")
    assert len(data) % RECORD == 0
    return data


def text_list(title, header, data):
    """A searchable list as distributors sent it out: a text file with CR LF line
    ends, a title and column headings, one board a line."""
    text = data.decode("cp437")
    boards = [text[at:at + RECORD].rstrip() for at in range(0, len(text), RECORD)]
    return crlf([title, "", header, "-" * len(header)] + boards)


def crlf(lines):
    return "".join(line + "\r\n" for line in lines).encode("cp437")


def write(name, data):
    path = os.path.join(DEMO, *name.split("/"))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


def main():
    rng = random.Random(1990)
    header = "BBS Name                        Phone Number St  Baud  Software   Symbols"
    national = searchable_list(rng, AREAS, (12, 30))
    jersey = searchable_list(rng, [a for a in AREAS if a[1] == "NJ"], (20, 40))
    write("LIST/USBBS.LST", national)
    write("LIST/NJBBS.LST", jersey)
    write("DOWNLIST/USBBS.LST", text_list("Boards across the United States", header, national))
    write("DOWNLIST/NJBBS.LST", text_list("New Jersey boards", header, jersey))
    new_boards = crlf([
        "New boards this month",
        "---------------------",
        "",
        "The Lunar Workshop BBS      609-555-0177  2400  Opened on the 3rd, files galore",
        "Copper Tavern Online        212-555-0162  9600  Chat and door games",
        "Harbor Circuit Board        415-555-0158  2400  Amateur radio and packet",
    ])
    write("LIST/NEWBBS.TXT", new_boards)
    write("DOWNLIST/NEWBBS.TXT", new_boards)
    write("VINTA.DWN", crlf([
        "USBBS.LST   Boards across the United States (text list)",
        "NJBBS.LST   New Jersey boards (text list)",
        "NEWBBS.TXT  New boards this month (plain text)",
    ]))
    write("VINTA.BBS", crlf([
        f'{AREA_COLUMN},{STATE_COLUMN},"USBBS.LST","Boards across the United States"',
        f'{AREA_COLUMN},0,"NJBBS.LST","New Jersey boards (no state column)"',
        '0,0,"NEWBBS.TXT","New boards this month (plain text)"',
    ]))
    write("VINTA.HED", crlf(["USBBS.LST", header, "-", "NJBBS.LST", header, "-"]))
    symbols = [
        "Symbols used in this list",
        "",
        "  $  A fee is required for access",
        "  M  Registration by mail",
        "  V  Voice validation",
        "  P  Reachable through PC-Pursuit",
        "  S  Reachable through StarLink",
        "  W  Weekends and nights only",
    ]
    for name in ("USBBS", "NJBBS"):
        write(f"LIST/{name}.SYM", crlf(symbols))
    write("LIST/USBBS.INF", crlf([
        "About the national list",
        "",
        "Every board here is fictional; the numbers are in the 555-01xx range.",
        "Search by area code to see one region, or by state or text.",
    ]))
    write("LIST/NJBBS.INF", crlf(["About the New Jersey list", "", "Boards in 201, 609 and 908."]))
    write("VINTA.ADV", crlf([
        '"LUNAR","The Lunar Workshop - files, doors and chat"',
        '"HARBOR","Harbor Circuit - amateur radio and packet"',
    ]))
    write("ADV/LUNAR.ANS", crlf([
        "\x1b[2J\x1b[1;33m   *** The Lunar Workshop BBS ***\x1b[0m",
        "\x1b[36m   609-555-0177, 24 hours, 2400 baud\x1b[0m",
        "\x1b[1;32m   Files, doors and a friendly chat room\x1b[0m",
    ]))
    write("ADV/LUNAR.ASC", crlf([
        "   *** The Lunar Workshop BBS ***",
        "   609-555-0177, 24 hours, 2400 baud",
        "   Files, doors and a friendly chat room",
    ]))
    write("ADV/HARBOR.ASC", crlf([
        "   Harbor Circuit Board",
        "   415-555-0158 - amateur radio, packet and antennas",
    ]))


if __name__ == "__main__":
    main()
