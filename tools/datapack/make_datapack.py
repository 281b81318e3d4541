#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the delivered working files of the data pack into resources/datapack/XMLF.

The catalogues come from the tables below, not from the game's files: we cannot
ship the game's asset values, so every ship type names the game's ship it stands
for (BaseAssetGUID) and the game supplies everything the catalogue leaves out.

Run from anywhere:  python3 tools/datapack/make_datapack.py
Writes Products.xml, Ships.xml, ShipsOrg.xml, Properties.xml, StartShips.xml,
CurrFiles.xml and Info.html. Active.png and Values.png belong to the art and are
left alone. The output is deterministic: running it twice gives the same bytes.
"""

import base64
import pathlib
import struct
import sys
import zlib
from xml.sax.saxutils import escape

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "resources" / "datapack" / "XMLF"
ART = ROOT / "resources" / "images" / "info"

BOM = b"\xef\xbb\xbf"
CRLF = "\r\n"
XSI = 'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"'
PLAIN_DECLARATION = '<?xml version="1.0" encoding="UTF-8"?>'
FORMATTED_DECLARATION = '<?xml version="1.0"?>'
DROP_GOODS_ICON_PATH = "data/ui/2kimages/main/3dicons/drop_goods/"
SHIP_ICON_PATH = "data/ui/2kimages/main/3dicons/ships/"

# ---------------------------------------------------------------------------
# Goods. One line per good: GUID | German name | icon name | English name.
# Within a category the goods keep the order in which the picker shows them.
# The file lists the categories in this order; the drop goods (ammunition
# assets, which carry UseAble and their full icon path) come last of all,
# after every ordinary product, the way the catalogue builder appends them.
# ---------------------------------------------------------------------------
GOODS = {
    "Rohstoff": """
1010192|Getreide|icon_cereals_2|grain
1010193|Rindfleisch|icon_meat_raw|beef
1010194|Hopfen|icon_hops|hops
1010195|Kartoffeln|icon_potatoes|potatoes
1010197|Wolle|icon_wool|wool
1010199|Schweine|icon_pigs|pigs
1010209|Felle|icon_fur|furs
120014|Trauben|icon_grapes|grapes
1010198|Paprika|icon_pepper|red peppers
1010251|Zuckerrohr|icon_cane_sugar_1|sugar cane
1010252|Tabak|icon_tobacco|tobacco
1010253|Baumwolle|icon_cotton|cotton
1010254|Kakao|icon_cocoa|cocoa
1010255|Kautschuk|icon_caoutchouc|caoutchouc
120031|Kaffeebohnen|icon_coffee_beans|coffee beans
120034|Mais|icon_corn|corn
120036|Alpakawolle|icon_alpaca_wool|alpaca wool
120041|Bananen|icon_banana|plantains
1010256|Perlen|icon_pearls|pearls
120042|Fischöl|icon_fishoil|fish oil
112694|Rentierfleisch|icon_reindeer_meat|caribou meat
112697|Gänsefedern|icon_goose_feathers|goose feathers
112695|Bärenfell|icon_bear_fur|bear fur
112698|Huskys|icon_husky|huskies
112699|Walöl|icon_whale_oil_2|whale oil
112696|Robbenfelle|icon_seal_skin|seal skin
112701|Schlafsäcke|icon_sleeping_bags|sleeping bags
112700|Parkas|icon_fur_parka|parkas
112704|Schlitten|icon_sled_frame|sled frames
114364|Hibiskusblüten|icon_hibiscus_farm|hibiscus petals
114365|Leinsamen|icon_linen_farm|linseed
114367|Tef|icon_teff_grass|teff
114368|Indigo|icon_indigo|indigo dye
114369|Gewürze|icon_spices|spices
114370|Bienenwachs|icon_beeswax|beeswax
114357|Sanga-Kühe|icon_watusi|sanga cows
114358|Salz|icon_salt|salt
117702|Papier|icon_paper|paper
118728|Hummer|icon_seafood|lobster
133093|Zimt|icon_cinamon|cinnamon
133095|Kokosöl|icon_coconut|coconut oil
133097|Zitrusfrüchte|icon_citrus|citrus
134616|Kampfer|icon_cellulose|camphor wax
135086|Harz|icon_wood_resin|resin
135087|Kirschholz|icon_cherry_wood|cherry wood
24807|Mist|icon_dung|manure
5383|Kräuter|icon_herbs_with_flower|herbs
5384|Nanduleder|icon_nandu_leather|nandu leather
5401|Nandufedern|icon_nandu_feathers|nandu feathers
5385|Milch|icon_sheep_milk|milk
5386|Orchidee|icon_orchid|orchids
5380|Calamares|icon_squid|calamari
5398|Erze|icon_minerals|minerals
""",
    "Baustoff": """
120008|Holz|icon_wood_log|wood
1010202|Stahlbeton|icon_reinforced_concrete|reinforced concrete
1010196|Bretter|icon_wooden_planks|timber
1010205|Ziegelsteine|icon_bricks|bricks
1010207|Fenster|icon_glass_window_3|windows
1010201|Lehm|icon_clay|clay
1010218|Stahlträger|icon_beams|steel beams
1010221|Kanonen|icon_weapons|weapons
1010223|Schwere Geschütze|icon_advanced_weaponry|advanced weapons
114356|Wanza-Bretter|icon_wansa_wood|wanza timber
114402|Lehmziegel|icon_mud_bricks|mud bricks
134623|Fahrstühle|icon_elevator|elevators
838|Aluminiumprofile|icon_aluminium|aluminium profiles
""",
    "Markt": """
1010200|Fische|icon_fish|fish
1010203|Seife|icon_soap_2|soap
1010247|Pelzmäntel|icon_fur_coats|fur coats
1010208|Glühbirnen|icon_light_bulb|light bulbs
1010206|Nähmaschinen|icon_sewing_machine|sewing machines
1010213|Brot|icon_bread|bread
1010214|Bier|icon_beer|beer
1010217|Fleischkonserven|icon_canned_goulash|canned food
1010216|Schnaps|icon_schnapps_4|schnapps
1010238|Wurst|icon_meat_sausage|sausages
120016|Sekt|icon_champagne|champagne
1010225|Dampfwagen|icon_steam_carriage|steam carriages
1010237|Arbeitskleidung|icon_working_cloth|work clothes
1010245|Hochräder|icon_high_wheeler|penny farthings
1010246|Taschenuhren|icon_pocket_watch|pocket watches
120030|Brillen|icon_glasses|spectacles
1010248|Phonographen|icon_phonographs|gramophones
1010250|Schmuck|icon_jewelry|jewellery
120043|Ponchos|icon_poncho|ponchos
120037|Melonen|icon_bowler_hat|bowler hats
1010257|Rum|icon_rum_barrel|rum
1010258|Schokolade|icon_chocolate|chocolate
120032|Kaffee|icon_coffe_cup|coffee
120033|Gebackene Bananen|icon_fried_bananas|fried plantains
120035|Tortillas|icon_burrito|tortillas
1010259|Zigarren|icon_cigars|cigars
112705|Pemmikan|icon_pemmican|pemmican
112702|Öllampen|icon_oil_lamps|oil lamps
112703|Hundeschlitten|icon_sled|sleds
114371|Ziegenmilch|icon_goat_milk|goat milk
114359|Trockenfleisch|icon_dried_meat|dried meat
114401|Gewänder|icon_traditional_clothing|finery
114390|Hibiskustee|icon_hibiscus_tea|hibiscus tea
118724|Keramik|icon_ceramics|ceramics
114404|Wandteppiche|icon_tapestries|tapestries
114410|Meeresfrüchte-Eintopf|icon_wat_stew|seafood stew
114414|Tonpfeifen|icon_tobacco_pipes|clay pipes
117698|Chroniken|icon_scriptures|illuminated scripts
117699|Laternen|icon_lanterns|lanterns
114428|Lederstiefel|icon_leather_shoes|leather boots
114430|Maßanzüge|icon_suits|tailored suits
114431|Telefone|icon_telephones|telephones
133183|Konfitüre|icon_jam|jam
133181|Shampoo|icon_shampoo|shampoo
133185|Limonade|icon_lemonade|lemonade
133532|Souvenirs|icon_souvenir|souvenirs
135229|Kekse|icon_cookie|biscuits
25131|Atole|icon_atole|atole
24808|Dünger|icon_fertilizer_good|fertiliser
25506|Chilisauce|icon_tabasco_sauce|hot sauce
5395|Ventilatoren|icon_ventilator|fans
5381|Jalea|icon_jalea|jalea
5382|Eiscreme|icon_icecream_cone|ice cream
6600|Mezcal|icon_mezcal|mezcal
5803|Fußbälle|icon_ballsports|sports balls
5388|Parfüms|icon_perfume|perfumes
5391|Motorroller|icon_scooter|scooters
""",
    "Mine": """
1010232|Salpeter|icon_niter|saltpetre
1010228|Quarzsand|icon_quartz_sand|quartz sand
1010226|Kohle|icon_coal|coal
1010227|Eisen|icon_iron|iron
1010229|Zink|icon_tin_ore|zinc
1010230|Kupfer|icon_copper|copper
1010231|Zement|icon_cement|cement
1010233|Gold|icon_gold_ore|gold ore
112706|Arktis-Gas|icon_gas_red|gas
836|Bauxit|icon_bauxit|bauxite
840|Helium|icon_helium|helium
""",
    "Zwischenprodukt": """
1010210|Segel|icon_sail|sails
1010211|Fahrgestelle|icon_chassis|chassis
1010215|Gulasch|icon_goulash_01|goulash
1010219|Stahl|icon_steel|steel
1010222|Dynamit|icon_dynamite|dynamite
1010224|Dampfmaschinen|icon_steam_machine|steam motors
1010204|Messing|icon_brass|brass
1010234|Talg|icon_tallow|tallow
1010235|Mehl|icon_flour|flour
1010236|Malz|icon_malt|malt
1010241|Glas|icon_glass|glass
1010242|Holzfurnier|icon_inlay|wood veneers
1010243|Glühfäden|icon_carbon_filament|filaments
1010249|Goldbarren|icon_gold|gold
120044|Filz|icon_felt|felt
1010239|Zucker|icon_sugar|sugar
1010240|Baumwollstoff|icon_cotton_fur|cotton fabric
270042|Treibstoff|icon_gasoline|fuel
114391|Leinen|icon_linen_fabric|linen
114408|Gewürzmehl|icon_teff_flour|spiced flour
117701|Wachskerzen|icon_candles|candles
135129|Farben und Lacke|icon_lacquer|paints and lacquers
135130|Ethanol|icon_ethanol|ethanol
135150|Zelluloid|icon_celluloid|celluloid
1414|Schmiermittel|icon_industrial_lubricant_a|lubricant
5393|Feuerlöscher|icon_extinguisher|fire extinguishers
5394|Polizeiausrüstung|icon_police_equipment|police equipment
5397|Medizin|icon_medicine|medicine
6280|Stromkabel|icon_electric_cable_3|electric cables
5389|Kostüme|icon_costumes|costumes
5400|Pigmente|icon_pigments|pigments
5390|Motor|icon_motor|motors
5392|Filmrolle|icon_film_role|film reels
""",
}

# The five drop goods: category Markt, full icon path, UseAble marker.
DROP_GOODS = """
846|Bomben|icon_dropgood_bomb_b|bombs
847|Seeminen|icon_dropgood_seamines|sea mines
848|Flugblätter|icon_dropgood_pamphlets|pamphlets
849|Hilfspakete|icon_dropgood_care_packages|care packages
850|Löschwasser|icon_dropgood_water|extinguishing water
"""

# Known description text ids of the game, by GUID. Goods without one carry none.
GOOD_INFO_DESCRIPTION = {"1010192": "11727"}

EXPECTED_PER_CATEGORY = {"Markt": 62, "Rohstoff": 53, "Zwischenprodukt": 33, "Baustoff": 13, "Mine": 11}


def parse_goods(block):
    rows = []
    for line in block.strip().splitlines():
        guid, local, icon, name = (part.strip() for part in line.split("|"))
        rows.append({"guid": guid, "local": local, "icon": icon, "name": name})
    return rows


def all_goods():
    """The catalogue in file order, each good with its category and drop flag."""
    goods = []
    for category, block in GOODS.items():
        for row in parse_goods(block):
            goods.append(dict(row, category=category, drop=False))
    for row in parse_goods(DROP_GOODS):
        goods.append(dict(row, category="Markt", drop=True))
    return goods


def check_goods(goods):
    if len(goods) != 172:
        sys.exit(f"expected 172 goods, have {len(goods)}")
    counts = {}
    for g in goods:
        counts[g["category"]] = counts.get(g["category"], 0) + 1
    if counts != EXPECTED_PER_CATEGORY:
        sys.exit(f"goods per category wrong: {counts}")
    guids = [g["guid"] for g in goods]
    if len(set(guids)) != len(guids):
        sys.exit("duplicate good GUID")


def el(name, text):
    return f"<{name}>{escape(text)}</{name}>"


def products_xml(goods):
    # One entry per good: the game's own children on lines of their own, then the
    # children this program adds, run together on the closing line; an empty
    # line after each entry. UTF-8 with byte-order mark, no declaration, CRLF.
    lines = ["<Products>"]
    for g in goods:
        icon = (DROP_GOODS_ICON_PATH if g["drop"] else "") + g["icon"] + ".png"
        lines.append("<Standard>")
        lines.append("\t" + el("GUID", g["guid"]))
        lines.append("\t" + el("Name", g["name"]))
        lines.append("\t" + el("IconFilename", icon))
        if g["guid"] in GOOD_INFO_DESCRIPTION:
            lines.append("\t" + el("InfoDescription", GOOD_INFO_DESCRIPTION[g["guid"]]))
        added = el("Local", g["local"]) + el("Category", g["category"]) + el("Type", "Product")
        if g["drop"]:
            added += "<UseAble/>"
        lines.append(added + "</Standard>")
        lines.append("")
    lines.append("</Products>")
    return BOM + (CRLF.join(lines) + CRLF).encode("utf-8")


# ---------------------------------------------------------------------------
# Ship types, in catalogue order. Amounts of Might and Navigation are those of
# the game's expedition lists; the perk is the game's propulsion perk.
# ---------------------------------------------------------------------------
SHIPS = [
    # Local, English name, template, Type, slots, stack, speed, icon, base GUID, might, navigation, perk, maintenance, ID, InfoDescription
    ("Flaggschiff", "Flag Ship", "WarShip", "Flagship", 3, 50, 3, "icon_ship_commandship", "101121", 20, 15, "PerkSailingShip", 0, "Flagship", "11466"),
    ("Kanonenboot", "Gunboat", "WarShip", "WarShip", 1, 50, 3, "icon_ship_gunboat", "100437", 10, 20, "PerkSteamShip", 25, None, None),
    ("Linienschiff", "Ship of the Line", "WarShip", "WarShip", 3, 50, 4, "icon_ship_liner", "100440", 50, 0, "PerkSailingShip", 75, None, None),
    ("Fregatte", "Frigate", "WarShip", "WarShip", 3, 50, 5, "icon_ship_frigatte", "100439", 20, 10, "PerkSailingShip", 75, None, None),
    ("Schlachtkreuzer", "Battle Cruiser", "WarShip", "WarShip", 3, 50, 4, "icon_ship_battlecruiser", "100442", 70, 0, "PerkSteamShip", 75, None, None),
    ("Monitor", "Monitor", "WarShip", "WarShip", 2, 50, 5, "icon_ship_monitor", "100443", 30, 20, "PerkSteamShip", 75, None, None),
    ("Schoner", "Schooner", "TradeShip", "TradeShip", 2, 50, 4, "icon_ship_schooner", "100438", 0, 20, "PerkSailingShip", 75, None, None),
    ("Klipper", "Clipper", "TradeShip", "TradeShip", 4, 50, 6, "icon_ship_clipper", "100441", 0, 20, "PerkSailingShip", 75, None, None),
    ("Frachtschiff", "Cargo Ship", "TradeShip", "TradeShip", 6, 50, 5, "icon_ship_collier", "1010062", 0, 20, "PerkSteamShip", 75, None, None),
    ("Boreas", "Boreas Airship", "AirShip", "AirShip", 4, 50, 12, "icon_airship_artic", "114166", None, None, None, 75, None, None),
]

# The names the game's English texts give the ship types (the Name column is
# the game's internal name). Catalogue element LocalEnglish, beside Local.
ENGLISH_NAMES = {
    "Flaggschiff": "Flagship",
    "Kanonenboot": "Gunboat",
    "Linienschiff": "Ship of the Line",
    "Fregatte": "Frigate",
    "Schlachtkreuzer": "Battle Cruiser",
    "Monitor": "Monitor",
    "Schoner": "Schooner",
    "Klipper": "Clipper",
    "Frachtschiff": "Cargo Ship",
    "Boreas": "Boreas",
}

OTHER_ATTRIBUTES = ["Melee", "Medicine", "Hunting", "Faith", "Crafting", "Diplomacy"]


def E(name, *children, text=None, attrs=()):
    """A tiny element tree: (name, attributes, text, children)."""
    return (name, list(attrs), text, list(children))


def T(name, text):
    return E(name, text=str(text))


def attribute_item(attribute, amount):
    return E("Item", T("Attribute", attribute), T("Amount", amount))


def ship_asset(index, ship):
    (local, name, template, type_, slots, stack, speed, icon, base,
     might, navigation, perk, maintenance, game_id, info_description) = ship
    standard = [T("GUID", 2000600000 + 10 * index), T("Name", name),
                T("IconFilename", SHIP_ICON_PATH + icon + ".png")]
    if game_id is not None:
        standard.append(T("ID", game_id))
    # Every type carries InfoDescription; where the game's text id is not known
    # the element stays empty, which means "no value".
    standard.append(T("InfoDescription", info_description) if info_description else E("InfoDescription"))
    standard += [E("LFNR"), T("Local", local), T("LocalEnglish", ENGLISH_NAMES[local]), E("Pos"), T("Type", type_),
                 T("Exp", "false")]

    walking = E("Walking", T("ForwardSpeed", speed), T("SessionTransferSpeedFactor", 1),
                T("StandardForwardSpeed", speed), T("StandardSessionTransferSpeedFactor", 1))
    container = E("ItemContainer", T("SlotCount", slots), T("StackLimit", stack),
                  T("StandardSlotCount", slots), T("StandardStackLimit", stack))
    if might is None:
        expedition = E("ExpeditionAttribute")  # the air ship goes on no expedition
    else:
        items = [attribute_item("Might", might), attribute_item("Navigation", navigation),
                 attribute_item(perk, 1)]
        items += [attribute_item(a, 0) for a in OTHER_ATTRIBUTES]
        expedition = E("ExpeditionAttribute", E("ExpeditionAttributes", *items))
    values = E("Values", E("Standard", *standard), walking, container, expedition,
               E("ShipMaintenance", T("Maintenance", maintenance)))
    return E("Asset", T("Template", template), T("BaseAssetGUID", base), values)


def formatted(root):
    """The program's formatted layout: declaration, one element per line, a tab
    per level, self-closing empty elements, CRLF after every line, no BOM."""
    lines = [FORMATTED_DECLARATION]

    def walk(node, depth):
        name, attrs, text, children = node
        tag = name + "".join(f' {k}="{escape(v, {chr(34): "&quot;"})}"' for k, v in attrs)
        pad = "\t" * depth
        if children:
            lines.append(f"{pad}<{tag}>")
            for child in children:
                walk(child, depth + 1)
            lines.append(f"{pad}</{name}>")
        elif text:
            lines.append(f"{pad}<{tag}>{escape(text)}</{name}>")
        else:
            lines.append(f"{pad}<{tag}/>")

    walk(root, 0)
    return (CRLF.join(lines) + CRLF).encode("utf-8")


XSI_ATTR = [("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance")]


def ships_xml():
    return formatted(E("AssetList", *(ship_asset(i, s) for i, s in enumerate(SHIPS)), attrs=XSI_ATTR))


PROPERTIES = [("NormSpare", 25000), ("NormMedium", 50000), ("NormPlenty", 75000),
              ("NewSpare", 25000), ("NewMedium", 50000), ("NewPlenty", 75000),
              ("NormKontorMaxStack", 50), ("NormGoodTransferAmount", 50),
              ("NewKontorMaxStack", 50), ("NewGoodTransferAmount", 50)]


def properties_xml():
    # Delivered as the data preparation leaves it: written as lines, then
    # re-indented, so the formatted layout (no BOM, short declaration).
    return formatted(E("Properties", *(T(n, v) for n, v in PROPERTIES), attrs=XSI_ATTR))


def plain_lines(lines):
    return BOM + (CRLF.join(lines) + CRLF).encode("utf-8")


def start_ships_xml():
    return plain_lines([PLAIN_DECLARATION, f"<ShipList {XSI}>", "</ShipList>"])


def curr_files_xml():
    # A record left by an earlier version that named its folders "[Startship]".
    # Nothing reads it; a mod run replaces it.
    mods = "D:\\Programme\\Anno 1800\\mods\\"
    return plain_lines([PLAIN_DECLARATION, f"<Files {XSI}>",
                        el("File", mods + "[Startship] Flaggschiff"),
                        el("File", mods + "[Startship] Values"),
                        "</Files>"])


# ---------------------------------------------------------------------------
# Help page
# ---------------------------------------------------------------------------
def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def placeholder_png(width, height, rgba):
    """A plain one-colour RGBA picture, for as long as the art is missing."""
    row = b"\x00" + bytes(rgba) * width
    raw = row * height
    return (b"\x89PNG\r\n\x1a\n"
            + png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + png_chunk(b"IDAT", zlib.compress(raw, 9))
            + png_chunk(b"IEND", b""))


def png_width(data):
    """Pixel width from the IHDR chunk, or None for anything that is not a PNG."""
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    return struct.unpack(">I", data[16:20])[0]


def picture(file_name, fallback_size, max_width):
    """A data URL of the art's picture (or a placeholder) and the width to show
    it at: its own width, but never wider than the page allows."""
    path = ART / file_name
    if path.is_file() and png_width(path.read_bytes()):
        data = path.read_bytes()
        source = str(path.relative_to(ROOT))
    else:
        data = placeholder_png(*fallback_size, (0x8B, 0x5A, 0x2B, 0xFF))
        source = "placeholder"
    width = min(png_width(data), max_width) if source != "placeholder" else max_width
    return "data:image/png;base64," + base64.b64encode(data).decode("ascii"), width, source


INFO_TEMPLATE = """<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN" "http://www.w3.org/TR/html4/loose.dtd">
<html lang="de">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<title>Larkspool – Informationen</title>
<style type="text/css">
body {{ background-color: #EBD4AA; color: #4A2500; font-family: "Heuristica", Georgia, serif; font-size: 15px; margin: 12px; }}
h1 {{ font-size: 28px; text-align: center; margin: 6px 0 12px 0; }}
h2 {{ font-size: 19px; margin: 18px 0 6px 0; border-bottom: 1px solid #8B5A2B; }}
p {{ margin: 0 0 8px 0; }}
ul {{ margin: 0 0 8px 0; }}
li {{ margin: 0 0 4px 0; }}
.center {{ text-align: center; }}
.note {{ background-color: #E0C494; border: 1px solid #8B5A2B; padding: 6px; }}
</style>
</head>
<body bgcolor="#EBD4AA" text="#4A2500">

<p class="center"><img src="{banner}" width="{banner_width}" alt="Larkspool"></p>
<h1>Larkspool</h1>

<h2>Was das Programm macht</h2>
<p>Larkspool stellt dir für Anno&nbsp;1800 eine Startflotte zusammen: ein oder mehrere Schiffe, die du schon vor dem ersten Spielzug mit Rohstoffen, Waren und Gegenständen beladen kannst. So bekommst du am Beginn einer neuen Partie genau die Hilfe, die du dir wünschst.</p>
<p>Computergegner starten ebenfalls mit diesen Schiffen, sofern das Spiel es für sie vorsieht. Mit der Ladung können sie allerdings wenig oder gar nichts anfangen. Ein erhöhtes Startkapital kommt dagegen auch ihnen zugute; setze es in Partien mit Computergegnern deshalb sparsam ein.</p>

<h2>So nutzt du die Modifikation im Spiel</h2>
<p>Wähle beim Anlegen einer neuen Partie die Startoption <b>«Flaggschiff»</b>. Nur sie wird von Larkspool verändert: Statt des einzelnen Flaggschiffs erhältst du deine eigene Flotte mit ihrer Ladung.</p>
<p>Die Startoptionen <b>«Handelsflotte»</b> und <b>«Kriegsflotte»</b> bleiben unberührt. Die Einstellung für den Handelsposten kannst du frei wählen.</p>

<p class="note">Noch einmal zu den Computergegnern: Sie erhalten dieselben Startschiffe, nutzen die Ladung aber kaum. Ein hohes Startkapital verschafft ihnen jedoch einen echten Vorsprung – erhöhe es in solchen Partien nur behutsam.</p>

<h2>Schiffsauswahl</h2>
<p class="center"><img src="{ship}" width="{ship_width}" alt="Frachtschiff"></p>
<ul>
<li>Wähle links in der Schiffstypauswahl einen Schiffstyp aus und übernimm ihn mit <b>«Schiff einfügen»</b> in deine Flotte. Jeden Typ kannst du beliebig oft wählen.</li>
<li>Im Feld unter der Schiffsliste legst du für das ausgewählte Schiff die Zahl der Laderäume, die Kapazität eines Laderaums und die Geschwindigkeit fest. Diese Werte gelten für alle Schiffe dieses Typs.</li>
<li>Eine Flotte umfasst höchstens 10&nbsp;Schiffe.</li>
<li>Mit der Option <b>«max. Expeditionseignung»</b> wird ein Schiff für jede Art von Expedition bestens gerüstet.</li>
<li>In den Werften des Spiels lassen sich diese Schiffe nicht bauen; es gibt sie nur als Startschiffe.</li>
</ul>

<h2>Beladung</h2>
<p class="center"><img src="{crane}" width="{crane_width}" alt="Ladekran"></p>
<ul>
<li>Wähle in der Schiffsliste ein Schiff aus und suche dir in der Warenauswahl seine Ladung aus.</li>
<li>Ein Klick auf das Symbol einer Ware lädt sie ein; ein Klick auf das Symbol im Laderaum des Schiffs lädt sie wieder aus.</li>
<li>Jede Ware kann pro Schiff nur einmal geladen werden.</li>
<li>Kapazität und Zahl der Laderäume kannst du auch nachträglich ändern, indem du den Schiffstyp erneut auswählst.</li>
<li>Die Ladungsübersicht ganz rechts zeigt dir, welches Schiff was an Bord hat.</li>
<li>Wenn du die Kapazitäten änderst, passe auch die Lagerkapazität des Kontors unter der Übersicht an, damit die Ladung dort Platz findet.</li>
<li>Nach jeder Änderung an Schiffen oder Ladung muss die Modifikation neu erzeugt werden.</li>
<li>Auch das Startkapital jeder Schwierigkeitsstufe kannst du hier anpassen.</li>
</ul>

<h2>Modifikation erzeugen</h2>
<p>Die Schaltfläche <b>«Modifikation erzeugen»</b> schreibt die Dateien der Modifikation direkt in den Mod-Ordner des Spiels. Ältere Fassungen werden dabei ersetzt.</p>
<p>Hast du danach noch etwas geändert, erzeuge die Modifikation einfach erneut. Im Mod-Ordner erkennst du die Ordner von Larkspool an ihrem Namensanfang <b>[StartShips]</b>.</p>

<h2>Hinweise</h2>
<ul>
<li>In Partien mit Computergegnern verhält sich ein einzelnes Startschiff ganz normal.</li>
<li>Mit mehreren Startschiffen lässt sich ein Computergegner dagegen sehr lange Zeit, bevor er eine Insel wählt – etwa 60&nbsp;Minuten Spielzeit, mit dem Luftschiff noch länger.</li>
<li>Nach einiger Zeit setzt das Spiel für jeden Computergegner einen Schoner außerhalb der Karte ein; damit wählt er dann rasch eine Insel.</li>
</ul>

<p class="center">Viel Freude beim Spielen!</p>
</body>
</html>
"""


def info_html():
    # The page is 561 px wide less frame, scroll bar and margins: 500 fits.
    banner, banner_width, banner_src = picture("banner.png", (64, 12), 500)
    ship, ship_width, ship_src = picture("ship.png", (32, 20), 360)
    crane, crane_width, crane_src = picture("crane.png", (32, 20), 360)
    print(f"Info.html pictures: banner={banner_src} ship={ship_src} crane={crane_src}")
    html = INFO_TEMPLATE.format(banner=banner, banner_width=banner_width, ship=ship, ship_width=ship_width,
                                crane=crane, crane_width=crane_width)
    return html.replace("\n", CRLF).encode("utf-8")


def write(name, data):
    path = OUT / name
    path.write_bytes(data)
    print(f"{path.relative_to(ROOT)}: {len(data)} bytes")


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    goods = all_goods()
    check_goods(goods)
    write("Products.xml", products_xml(goods))
    ships = ships_xml()
    write("Ships.xml", ships)
    write("ShipsOrg.xml", ships)
    write("Properties.xml", properties_xml())
    write("StartShips.xml", start_ships_xml())
    write("CurrFiles.xml", curr_files_xml())
    write("Info.html", info_html())


if __name__ == "__main__":
    main()
