#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the small game export of tests/fixtures/game-export from the data pack's tables.

The files have the game's format (Assets.xml, texts_german.xml, the ship
types' names in texts_english.xml, the empty collection new.xml, and the
prepared BaseGUIDList.xml) and hold exactly the
goods and ship types of tools/datapack/make_datapack.py, so that the command
"prepare-data" rebuilds the delivered catalogues from them. Around them stand
assets that the builders' rules must leave out: excluded products and ships,
ships whose names fail the name tests, derived ships that are all excluded,
other templates, references to assets nested in lists, comments and CDATA.

Run from anywhere:  python3 tools/datapack/make_game_export.py
Deterministic: running it twice gives the same bytes.
"""

import pathlib
import sys
from xml.sax.saxutils import escape

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import make_datapack as pack  # noqa: E402

ROOT = HERE.parents[1]
OUT = ROOT / "tests" / "fixtures" / "game-export"
CRLF = "\r\n"
ICON_DIR = "data/ui/2kimages/main/3dicons/"

# German category texts of the game, by the GUID a product's ProductCategory names.
CATEGORY_TEXTS = {
    "Rohstoff": ("11172", "Rohstoff"),
    "Baumaterial": ("11173", "Baumaterial"),
    "Zwischenprodukt": ("11174", "Zwischenprodukt"),
    "Grundbedürfnis": ("11175", "Grundbedürfnis"),
    "Konsumbedürfnis": ("11176", "Konsumbedürfnis"),
    "Luxusbedürfnis": ("11177", "Luxusbedürfnis"),
    "Lufttransportwaren": ("11178", "Lufttransportwaren"),
    "Abwurfware": ("11179", "Abwurfware"),
    "Währung": ("11180", "Währung"),
}

# The game's category word for each good; the builder's table and overrides
# turn these into the catalogue's categories.
def category_word(good, index_in_category):
    guid, category = good["guid"], good["category"]
    if good["drop"]:
        return "Abwurfware"
    if category == "Rohstoff":
        return "Zwischenprodukt" if guid == "24807" else "Rohstoff"   # Mist: override
    if category == "Baustoff":
        return "Rohstoff" if guid in ("120008", "1010201") else "Baumaterial"   # Holz, Lehm: override
    if category == "Mine":
        return ("Rohstoff", "Baumaterial", "Zwischenprodukt")[index_in_category % 3]
    if category == "Zwischenprodukt":
        return "Zwischenprodukt"
    # Markt: the four needs of the residents
    return ("Grundbedürfnis", "Konsumbedürfnis", "Luxusbedürfnis", "Lufttransportwaren")[index_in_category % 4]


# German texts that the cleaning of names must repair, by GUID.
RAW_GERMAN = {
    "1010239": "Zucker<br/>",
    "135129": "Farben:<br/>und Lacke",
    "850": "Löschwasser<BR/>",
    "114410": "Meeresfrüchte<Br/>-Eintopf",
}

# Game icon paths that differ from the catalogue's (the builder cuts them).
ICON_PATHS = {
    "1010239": ICON_DIR + "icon_sugar_cane_refined.png",   # replaced by icon_sugar.png
    "1010193": "data\\ui\\2kimages\\main\\3dicons\\icon_meat_raw.png",
    "1010194": "icon_hops.png",
}

# The ship types: the game's asset GUID of each (the data pack renumbers them),
# its speeds as the game writes them, and which optional values it leaves out.
SHIP_GAME = {
    "Flaggschiff": ("1010521", "3", "1", True),
    "Kanonenboot": ("100560", "3.4", None, True),
    "Linienschiff": ("100561", "4.5", "1.0", False),
    "Fregatte": ("100562", "5.0", "0.75", True),
    "Schlachtkreuzer": ("100563", "3.5", None, True),
    "Monitor": ("100564", "4.8", "1.2", False),
    "Schoner": ("100565", "4", "1", True),
    "Klipper": ("100566", "5.5", "1.4", True),
    "Frachtschiff": ("1010522", "5.25", None, False),
    "Boreas": ("116100", "12.5", "0.5000001", True),
}


class Writer:
    def __init__(self):
        self.lines = []
        self.depth = 0

    def line(self, text):
        self.lines.append("\t" * self.depth + text)

    def open(self, name):
        self.line(f"<{name}>")
        self.depth += 1

    def close(self, name):
        self.depth -= 1
        self.line(f"</{name}>")

    def el(self, name, text=None):
        if text is None:
            self.line(f"<{name} />")
        else:
            self.line(f"<{name}>{escape(text)}</{name}>")

    def bytes(self, declaration=True):
        head = ['<?xml version="1.0" encoding="utf-8"?>'] if declaration else []
        return (CRLF.join(head + self.lines) + CRLF).encode("utf-8")


def product_asset(w, good, word_guid, template="Product"):
    guid = good["guid"]
    icon = ICON_PATHS.get(guid)
    if icon is None:
        icon = (pack.DROP_GOODS_ICON_PATH if good["drop"] else ICON_DIR) + good["icon"] + ".png"
    w.open("Asset")
    w.el("Template", template)
    w.open("Values")
    w.open("Standard")
    w.el("GUID", guid)
    w.el("Name", good["name"])
    w.el("IconFilename", icon)
    if guid in pack.GOOD_INFO_DESCRIPTION:
        w.el("InfoDescription", pack.GOOD_INFO_DESCRIPTION[guid])
    w.close("Standard")
    w.open("Text")
    w.open("LocaText")
    w.open("English")
    w.el("Text", good["name"].capitalize())
    w.close("English")
    w.close("LocaText")
    w.close("Text")
    w.open("Product")
    w.el("StorageLevel", "Building")
    w.el("ProductCategory", word_guid)
    w.el("BasePrice", str(10 + int(guid) % 90))
    w.close("Product")
    w.close("Values")
    w.close("Asset")


def excluded_products(w):
    # On the product exclusion list: left out before anything is read, so the
    # second one may lack its icon.
    w.open("Asset")
    w.el("Template", "Product")
    w.open("Values")
    w.open("Standard")
    w.el("GUID", "1010017")
    w.el("Name", "Coins")
    w.el("IconFilename", ICON_DIR + "icon_credits.png")
    w.close("Standard")
    w.open("Product")
    w.el("ProductCategory", CATEGORY_TEXTS["Währung"][0])
    w.close("Product")
    w.close("Values")
    w.close("Asset")
    w.open("Asset")
    w.el("Template", "Product")
    w.open("Values")
    w.open("Standard")
    w.el("GUID", "120020")
    w.el("Name", "Influence")
    w.close("Standard")
    w.close("Values")
    w.close("Asset")


def ship_asset(w, ship, game_guid, speed, factor, with_stack_limit, template=None, name=None):
    (local, english, templ, type_, slots, stack, _speed, icon, base,
     might, navigation, perk, maintenance, game_id, info_description) = ship
    w.open("Asset")
    w.el("Template", template or templ)
    w.el("BaseAssetGUID", base)
    w.open("Values")
    w.open("Standard")
    w.el("GUID", game_guid)
    w.el("Name", name or english)
    w.el("IconFilename", pack.SHIP_ICON_PATH + icon + ".png")
    if game_id is not None:
        w.el("ID", game_id)
    w.el("InfoDescription", info_description)
    w.close("Standard")
    w.open("Walking")
    w.el("ForwardSpeed", speed)
    if factor is not None:
        w.el("SessionTransferSpeedFactor", factor)
    w.close("Walking")
    w.open("ItemContainer")
    w.el("SlotCount", str(slots))
    if with_stack_limit:
        w.el("StackLimit", str(stack))
    w.close("ItemContainer")
    if might is None:
        w.el("ExpeditionAttribute")
    else:
        w.open("ExpeditionAttribute")
        w.open("ExpeditionAttributes")
        # The game leaves out an amount of 0 for Might and Navigation.
        for attribute, amount in (("Might", might), ("Navigation", navigation), (perk, 1)):
            w.open("Item")
            w.el("Attribute", attribute)
            if amount != 0:
                w.el("Amount", str(amount))
            w.close("Item")
        w.close("ExpeditionAttributes")
        w.close("ExpeditionAttribute")
    w.open("ShipMaintenance")
    w.el("Maintenance", str(maintenance))
    w.close("ShipMaintenance")
    w.close("Values")
    w.close("Asset")


def noise_building(w, guid, product_refs):
    # A building whose lists name assets with <Asset> elements of their own.
    w.line("<!-- production building; its <Asset> references are not assets -->")
    w.open("Asset")
    w.el("Template", "FactoryBuilding7")
    w.open("Values")
    w.open("Standard")
    w.el("GUID", guid)
    w.el("Name", f"factory {guid}")
    w.close("Standard")
    w.open("FactoryBase")
    w.open("FactoryInputs")
    for ref in product_refs:
        w.open("Item")
        w.el("Asset", ref)
        w.el("Amount", "1")
        w.close("Item")
    w.close("FactoryInputs")
    w.close("FactoryBase")
    w.line("<Description lang=\"de\" note='a > b &amp; \"c\"'><![CDATA[<Asset><Template>Product</Template></Asset>]]></Description>")
    w.close("Values")
    w.close("Asset")


def assets_xml(goods):
    w = Writer()
    w.open("AssetList")
    w.open("Groups")

    # The drop goods stand first in the file; the ammunition pass still puts
    # them after every ordinary product.
    w.open("Group")
    w.el("Name", "Ammunition")
    w.open("Assets")
    for g in goods:
        if g["drop"]:
            product_asset(w, g, CATEGORY_TEXTS["Abwurfware"][0], template="Product_Ammunition")
    w.close("Assets")
    w.close("Group")

    w.open("Group")
    w.el("Name", "Buildings")
    w.open("Assets")
    noise_building(w, "1010278", ["1010192", "1010235"])
    noise_building(w, "1010279", ["1010196"])
    w.close("Assets")
    w.close("Group")

    w.open("Group")
    w.el("Name", "Products")
    w.open("Groups")
    index = {}
    current = None
    for g in goods:
        if g["drop"]:
            continue
        if g["category"] != current:
            if current is not None:
                w.close("Assets")
                w.close("Group")
            current = g["category"]
            w.open("Group")
            w.el("Name", current)
            w.open("Assets")
            if current == "Rohstoff":
                excluded_products(w)
        i = index.get(current, 0)
        index[current] = i + 1
        product_asset(w, g, CATEGORY_TEXTS[category_word(g, i)][0])
    w.close("Assets")
    w.close("Group")
    w.close("Groups")
    w.close("Group")

    w.open("Group")
    w.el("Name", "Ships")
    w.open("Assets")
    # Left out: a ship on the exclusion list (it need not be complete), a ship
    # whose name holds "S03", and a ship asset without a standard block.
    w.open("Asset")
    w.el("Template", "WarShip")
    w.open("Values")
    w.open("Standard")
    w.el("GUID", "102403")
    w.el("Name", "Pirate Flagship")
    w.close("Standard")
    w.close("Values")
    w.close("Asset")
    for ship in pack.SHIPS:
        game_guid, speed, factor, with_stack = SHIP_GAME[ship[0]]
        if ship[0] == "Fregatte":
            ship_asset(w, ship, "100999", "5", "1", True, name="Frigate S03 Campaign")
        if ship[0] == "Schoner":
            w.open("Asset")
            w.el("Template", "TradeShip")
            w.open("Values")
            w.open("Walking")
            w.el("ForwardSpeed", "4")
            w.close("Walking")
            w.close("Values")
            w.close("Asset")
        ship_asset(w, ship, game_guid, speed, factor, with_stack)
    w.close("Assets")
    w.close("Group")

    w.open("Group")
    w.el("Name", "Game parameters")
    w.open("Assets")
    w.open("Asset")
    w.el("Template", "GameParameters")
    w.open("Values")
    w.open("Standard")
    w.el("GUID", "2002450")
    w.el("Name", "Difficulty")
    w.close("Standard")
    w.open("DifficultySettings")
    w.open("StartCredits")
    for level, amount in (("Spare", "25000"), ("Medium", "50000"), ("Plenty", "75000")):
        w.open(level)
        w.open("StartProducts")
        w.open("Item")
        w.el("Product", "1010017")
        w.el("amount", amount)
        w.close("Item")
        w.close("StartProducts")
        w.close(level)
    w.close("StartCredits")
    w.close("DifficultySettings")
    w.close("Values")
    w.close("Asset")
    w.close("Assets")
    w.close("Group")

    w.close("Groups")
    w.close("AssetList")
    return w.bytes()


def texts_xml(goods):
    w = Writer()
    w.open("TextExport")
    w.open("Texts")

    def text(guid, value):
        w.open("Text")
        w.el("GUID", guid)
        w.el("Text", value)
        w.close("Text")

    for guid, word in CATEGORY_TEXTS.values():
        text(guid, word)
    for g in goods:
        text(g["guid"], RAW_GERMAN.get(g["guid"], g["local"]))
    for ship in pack.SHIPS:
        text(SHIP_GAME[ship[0]][0], ship[0])
    # Texts of left-out assets, and a later text of a GUID that already has one
    # (the first in the file counts).
    text("1010017", "Münzen")
    text("100999", "Fregatte")
    text("190001", "Flaggschiff")
    text("1010192", "Korn")
    w.close("Texts")
    w.close("TextExport")
    return w.bytes()


# English texts that the cleaning of names must repair, by German name.
RAW_ENGLISH = {"Linienschiff": "Ship of the<br/> Line"}


def english_texts_xml(goods):
    """The English table: what the builders read (the goods' and the ship
    types' names), texts of left-out assets, and a later text of a GUID that
    already has one (the first in the file counts)."""
    w = Writer()
    w.open("TextExport")
    w.open("Texts")

    def text(guid, value):
        w.open("Text")
        w.el("GUID", guid)
        w.el("Text", value)
        w.close("Text")

    for good in goods:
        text(good["guid"], pack.GOODS_ENGLISH[good["guid"]])
    for ship in pack.SHIPS:
        text(SHIP_GAME[ship[0]][0], RAW_ENGLISH.get(ship[0], pack.ENGLISH_NAMES[ship[0]]))
    text("100999", "Frigate")
    text("190001", "Flagship")
    text(SHIP_GAME["Flaggschiff"][0], "Flag Ship")
    w.close("Texts")
    w.close("TextExport")
    return w.bytes()


def new_xml():
    return ('<?xml version="1.0" encoding="utf-8"?>' + CRLF
            + f"<AssetList {pack.XSI}>" + CRLF + "</AssetList>" + CRLF).encode("utf-8")


def base_guid_list_xml():
    # Derived assets of the game, each naming its base. None of them is kept:
    # the delivered catalogue holds no derived ship.
    w = Writer()
    w.open("AssetList")
    derived = [
        ("1010521", "190001", "Flag Ship QO", None),            # name holds "QO"
        ("100560", "102425", "Pirate Gunboat", None),           # on both exclusion lists
        ("100565", "114157", None, None),                       # derived-ship list only
        ("100566", "190004", "LoL Clipper", None),              # name holds "LoL"
        ("102403", "190005", "Harbour Flagship", None),         # base ship was left out
        ("100999", "190006", "Campaign Frigate", None),         # base ship was left out
        ("424242", "190007", "Tourist Steamer", "icon_steamer"),  # base is no ship
    ]
    for base, guid, name, icon in derived:
        w.open("Asset")
        w.el("BaseAssetGUID", base)
        w.open("Values")
        w.open("Standard")
        w.el("GUID", guid)
        if name is not None:
            w.el("Name", name)
        if icon is not None:
            w.el("IconFilename", pack.SHIP_ICON_PATH + icon + ".png")
        w.close("Standard")
        w.close("Values")
        w.close("Asset")
    w.close("AssetList")
    return w.bytes()


def write(relative, data):
    path = OUT / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)
    print(f"{path.relative_to(ROOT)}: {len(data)} bytes")


def main():
    goods = pack.all_goods()
    pack.check_goods(goods)
    write("ORG/Assets.xml", assets_xml(goods))
    write("ORG/texts_german.xml", texts_xml(goods))
    write("ORG/texts_english.xml", english_texts_xml(goods))
    write("ORG/new.xml", new_xml())
    write("TMP/BaseGUIDList.xml", base_guid_list_xml())


if __name__ == "__main__":
    main()
