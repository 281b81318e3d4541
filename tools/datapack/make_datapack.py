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

# The goods' names as the game's English texts give them, by GUID: catalogue
# element LocalEnglish, beside Local (the Name column is the internal name).
GOODS_ENGLISH = {
    "1010192": "Grain",
    "1010193": "Beef",
    "1010194": "Hops",
    "1010195": "Potatoes",
    "1010197": "Wool",
    "1010199": "Pigs",
    "1010209": "Furs",
    "120014": "Grapes",
    "1010198": "Red Peppers",
    "1010251": "Sugar Cane",
    "1010252": "Tobacco",
    "1010253": "Cotton",
    "1010254": "Cocoa",
    "1010255": "Caoutchouc",
    "120031": "Coffee Beans",
    "120034": "Corn",
    "120036": "Alpaca Wool",
    "120041": "Plantains",
    "1010256": "Pearls",
    "120042": "Fish Oil",
    "112694": "Caribou Meat",
    "112697": "Goose Feathers",
    "112695": "Bear Fur",
    "112698": "Huskies",
    "112699": "Whale Oil",
    "112696": "Seal Skin",
    "112701": "Sleeping Bags",
    "112700": "Parkas",
    "112704": "Sled Frames",
    "114364": "Hibiscus Petals",
    "114365": "Linseed",
    "114367": "Teff",
    "114368": "Indigo Dye",
    "114369": "Spices",
    "114370": "Beeswax",
    "114357": "Sanga Cows",
    "114358": "Salt",
    "117702": "Paper",
    "118728": "Lobster",
    "133093": "Cinnamon",
    "133095": "Coconut Oil",
    "133097": "Citrus",
    "134616": "Camphor Wax",
    "135086": "Resin",
    "135087": "Cherry Wood",
    "24807": "Manure",
    "5383": "Herbs",
    "5384": "Nandu Leather",
    "5401": "Nandu Feathers",
    "5385": "Milk",
    "5386": "Orchids",
    "5380": "Calamari",
    "5398": "Minerals",
    "120008": "Wood",
    "1010202": "Reinforced Concrete",
    "1010196": "Timber",
    "1010205": "Bricks",
    "1010207": "Windows",
    "1010201": "Clay",
    "1010218": "Steel Beams",
    "1010221": "Weapons",
    "1010223": "Advanced Weapons",
    "114356": "Wanza Timber",
    "114402": "Mud Bricks",
    "134623": "Elevators",
    "838": "Aluminium Profiles",
    "1010200": "Fish",
    "1010203": "Soap",
    "1010247": "Fur Coats",
    "1010208": "Light Bulbs",
    "1010206": "Sewing Machines",
    "1010213": "Bread",
    "1010214": "Beer",
    "1010217": "Canned Food",
    "1010216": "Schnapps",
    "1010238": "Sausages",
    "120016": "Champagne",
    "1010225": "Steam Carriages",
    "1010237": "Work Clothes",
    "1010245": "Penny Farthings",
    "1010246": "Pocket Watches",
    "120030": "Spectacles",
    "1010248": "Gramophones",
    "1010250": "Jewellery",
    "120043": "Ponchos",
    "120037": "Bowler Hats",
    "1010257": "Rum",
    "1010258": "Chocolate",
    "120032": "Coffee",
    "120033": "Fried Plantains",
    "120035": "Tortillas",
    "1010259": "Cigars",
    "112705": "Pemmican",
    "112702": "Oil Lamps",
    "112703": "Sleds",
    "114371": "Goat Milk",
    "114359": "Dried Meat",
    "114401": "Finery",
    "114390": "Hibiscus Tea",
    "118724": "Ceramics",
    "114404": "Tapestries",
    "114410": "Seafood Stew",
    "114414": "Clay Pipes",
    "117698": "Illuminated Scripts",
    "117699": "Lanterns",
    "114428": "Leather Boots",
    "114430": "Tailored Suits",
    "114431": "Telephones",
    "133183": "Jam",
    "133181": "Shampoo",
    "133185": "Lemonade",
    "133532": "Souvenirs",
    "135229": "Biscuits",
    "25131": "Atole",
    "24808": "Fertiliser",
    "25506": "Hot Sauce",
    "5395": "Fans",
    "5381": "Jalea",
    "5382": "Ice Cream",
    "6600": "Mezcal",
    "5803": "Sports Balls",
    "5388": "Perfumes",
    "5391": "Scooters",
    "1010232": "Saltpetre",
    "1010228": "Quartz Sand",
    "1010226": "Coal",
    "1010227": "Iron",
    "1010229": "Zinc",
    "1010230": "Copper",
    "1010231": "Cement",
    "1010233": "Gold Ore",
    "112706": "Gas",
    "836": "Bauxite",
    "840": "Helium",
    "1010210": "Sails",
    "1010211": "Chassis",
    "1010215": "Goulash",
    "1010219": "Steel",
    "1010222": "Dynamite",
    "1010224": "Steam Motors",
    "1010204": "Brass",
    "1010234": "Tallow",
    "1010235": "Flour",
    "1010236": "Malt",
    "1010241": "Glass",
    "1010242": "Wood Veneers",
    "1010243": "Filaments",
    "1010249": "Gold",
    "120044": "Felt",
    "1010239": "Sugar",
    "1010240": "Cotton Fabric",
    "270042": "Fuel",
    "114391": "Linen",
    "114408": "Spiced Flour",
    "117701": "Candles",
    "135129": "Paints and Lacquers",
    "135130": "Ethanol",
    "135150": "Celluloid",
    "1414": "Lubricant",
    "5393": "Fire Extinguishers",
    "5394": "Police Equipment",
    "5397": "Medicine",
    "6280": "Electric Cables",
    "5389": "Costumes",
    "5400": "Pigments",
    "5390": "Motors",
    "5392": "Film Reels",
    "846": "Bombs",
    "847": "Sea Mines",
    "848": "Pamphlets",
    "849": "Care Packages",
    "850": "Extinguishing Water",
}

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
    if set(guids) != set(GOODS_ENGLISH):
        sys.exit("GOODS_ENGLISH does not name exactly the goods of the catalogue")
    english = list(GOODS_ENGLISH.values())
    if len(set(english)) != len(english):
        sys.exit("two goods share an English name")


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
        added = (el("Local", g["local"]) + el("LocalEnglish", GOODS_ENGLISH[g["guid"]])
                 + el("Category", g["category"]) + el("Type", "Product"))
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
<p>Larkspool stellt Ihnen für Anno&nbsp;1800 eine Startflotte zusammen: ein oder mehrere Schiffe, die Sie schon vor dem ersten Spielzug mit Rohstoffen, Waren und Gegenständen beladen können. So bekommen Sie am Beginn einer neuen Partie genau die Hilfe, die Sie sich wünschen. Dazu passen Sie die Schiffstypen und die Startwerte an.</p>
<p>Computergegner starten ebenfalls mit diesen Schiffen, sofern das Spiel es für sie vorsieht; mit der Ladung können sie wenig oder gar nichts anfangen.</p>

<h2>So nutzen Sie die Modifikation im Spiel</h2>
<p>Anno&nbsp;1800 lädt die Ordner im Ordner <b>mods</b> nur, wenn die Mods im Spiel eingeschaltet sind: Schalten Sie im Hauptmenü unter <b>«Mods»</b> die Mods ein und achten Sie darauf, dass die Ordner von Larkspool (Namensanfang <b>[StartShips]</b>) aktiviert sind.</p>
<p>Wählen Sie beim Anlegen einer neuen Partie die Startoption <b>«Flaggschiff»</b>. Nur sie wird von Larkspool verändert: Statt des einzelnen Flaggschiffs erhalten Sie Ihre eigene Flotte mit ihrer Ladung. Die Startoptionen <b>«Handelsflotte»</b> und <b>«Kriegsflotte»</b> bleiben unberührt; die Einstellung für den Handelsposten können Sie frei wählen.</p>

<p class="note">Computergegner erhalten dieselben Startschiffe, nutzen die Ladung aber kaum. Ein erhöhtes Startkapital kommt dagegen auch ihnen zugute und verschafft ihnen einen echten Vorsprung – erhöhen Sie es in Partien mit Computergegnern nur behutsam.</p>

<h2>Schiffsauswahl</h2>
<p class="center"><img src="{ship}" width="{ship_width}" alt="Frachtschiff"></p>
<ul>
<li>Wählen Sie links in der Schiffstypauswahl einen Schiffstyp aus und übernehmen Sie ihn mit <b>«Schiff einfügen»</b> in Ihre Flotte (oder mit einem Doppelklick). Jeden Typ können Sie beliebig oft wählen; <b>«Schiff entfernen»</b> nimmt das ausgewählte Schiff wieder aus der Flotte.</li>
<li>Eine Flotte umfasst höchstens 10&nbsp;Schiffe.</li>
<li>Im Feld unter der Schiffsliste legen Sie für den Typ des ausgewählten Schiffs die Zahl der Ladekammern, die Ladekapazität einer Ladekammer und die Geschwindigkeit fest. Diese Werte gelten für alle Schiffe dieses Typs. Der kleine Knopf links neben jedem Feld (<b>«Standard setzen»</b>) stellt den Wert des Spiels wieder her.</li>
<li>Mit der Option <b>«max. Expeditionseignung»</b> wird ein Schiff für jede Art von Expedition bestens gerüstet.</li>
<li>In den Werften des Spiels lassen sich diese Schiffe nicht bauen; es gibt sie nur als Startschiffe.</li>
</ul>

<h2>Beladung</h2>
<p class="center"><img src="{crane}" width="{crane_width}" alt="Ladekran"></p>
<ul>
<li>Wählen Sie in der Schiffsliste ein Schiff aus und suchen Sie sich in der Warenauswahl seine Ladung aus; die Knöpfe über der Auswahl zeigen die Waren nach Kategorien.</li>
<li>Ein Klick auf das Symbol einer Ware lädt sie in die nächste freie Ladekammer; ein Klick auf das Symbol in der Ladekammer des Schiffs lädt sie wieder aus.</li>
<li>Jede Ware kann pro Schiff nur einmal geladen werden.</li>
<li>Ladekapazität und Zahl der Ladekammern können Sie auch nachträglich ändern, indem Sie den Schiffstyp erneut auswählen.</li>
<li>Die Ladungsübersicht ganz rechts zeigt Ihnen, welches Schiff was an Bord hat.</li>
</ul>

<h2>Startwerte</h2>
<ul>
<li>Unter der Ladungsübersicht legen Sie das Startkapital der drei Schwierigkeitsstufen («Normal», «Fortgeschritten», «Experte») und die Kontorlagerkapazität pro Ware fest.</li>
<li>Wenn Sie die Ladekapazitäten erhöhen, passen Sie auch die Kontorlagerkapazität an, damit die Ladung im Kontor Platz findet.</li>
</ul>

<h2>Modifikation erzeugen</h2>
<p>Die Schaltfläche <b>«Modifikation erzeugen»</b> schreibt die Modifikation direkt in den Ordner <b>mods</b> des Spiels: einen Ordner <b>[StartShips]</b> mit dem Namen des Schiffstyps für jeden Typ Ihrer Flotte und den Ordner <b>[StartShips] Values</b> mit den Startwerten. Ältere Fassungen werden dabei ersetzt; andere Ordner im Ordner mods bleiben unberührt.</p>
<p>Nach jeder Änderung an Schiffen, Ladung oder Startwerten muss die Modifikation neu erzeugt werden, bevor Sie eine neue Partie beginnen.</p>

<h2>Statuszeile</h2>
<p>Die Zeile am unteren Rand sagt Ihnen, ob die Modifikationen im Spiel dem entsprechen, was Sie im Programm sehen: aktuell, noch nicht erzeugt, seither geändert oder von Hand verändert.</p>

<h2>Rückgängig und Wiederholen</h2>
<p>Jede Änderung an Flotte, Ladung, Schiffstypen und Startwerten lässt sich mit <b>Strg+Z</b> rückgängig machen und mit <b>Strg+Umschalt+Z</b> oder <b>Strg+Y</b> wiederholen, auch über einen Neustart des Programms hinweg. Danach ist das betroffene Schiff ausgewählt.</p>

<h2>Flotten speichern und laden</h2>
<p>Mit <b>«Flotte speichern …»</b> sichern Sie Ihre Flotte samt Ladung, Schiffstypen und Startwerten als Vorlage in einer Datei mit der Endung <b>.larkspool</b>; mit <b>«Flotte laden …»</b> übernehmen Sie eine solche Vorlage wieder. Vor dem Laden fragt das Programm nach, denn die Vorlage ersetzt Ihre jetzige Flotte; auch das lässt sich rückgängig machen.</p>

<h2>Alles zurücksetzen</h2>
<p>Das runde Bild unter der Ladungsübersicht (<b>«Alles zurücksetzen»</b>) stellt nach einer Sicherheitsabfrage den Auslieferungszustand her: Es entfernt die Ordner von Larkspool aus dem Ordner mods des Spiels und setzt Flotte, Schiffstypen und Startwerte zurück. Führen Sie es aus, bevor Sie Larkspool deinstallieren, damit keine Startflotte im Spiel zurückbleibt. Dieser Schritt lässt sich nicht rückgängig machen.</p>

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


# The same page in English, shown by the window when it speaks English.
INFO_TEMPLATE_EN = (INFO_TEMPLATE.split("<body")[0]
                    .replace('<html lang="de">', '<html lang="en">')
                    .replace("<title>Larkspool – Informationen</title>", "<title>Larkspool – Information</title>")
                    + """<body bgcolor="#EBD4AA" text="#4A2500">

<p class="center"><img src="{banner}" width="{banner_width}" alt="Larkspool"></p>
<h1>Larkspool</h1>

<h2>What the program does</h2>
<p>Larkspool puts together a start fleet for Anno&nbsp;1800: one or more ships that you can load with raw materials, goods and items before your first move, so that a new game begins with exactly the help you want. You can also adjust the ship types and the start values.</p>
<p>Computer opponents start with these ships too, where the game provides for it; they make little or no use of the cargo.</p>

<h2>Using the mod in the game</h2>
<p>Anno&nbsp;1800 loads the folders in its <b>mods</b> folder only when mods are switched on in the game: in the main menu, open <b>“Mods”</b>, switch mods on and make sure that Larkspool’s folders (their names begin with <b>[StartShips]</b>) are enabled.</p>
<p>When you set up a new game, choose the start option <b>“Flagship”</b>. It is the only one Larkspool changes: instead of the single flagship you get your own fleet with its cargo. The start options <b>“Trade fleet”</b> and <b>“War fleet”</b> are not affected; you are free to choose the setting for the trading post.</p>

<p class="note">Computer opponents get the same start ships but hardly use the cargo. Raised start money, however, helps them as well and gives them a real head start – raise it only with care in games with computer opponents.</p>

<h2>Choosing ships</h2>
<p class="center"><img src="{ship}" width="{ship_width}" alt="Cargo ship"></p>
<ul>
<li>Choose a ship type in the list of ship types on the left and add it to your fleet with <b>“Add ship”</b> (or a double click). You can choose each type as often as you like; <b>“Remove ship”</b> takes the selected ship out of the fleet again.</li>
<li>A fleet holds at most 10&nbsp;ships.</li>
<li>In the panel below the fleet you set the number of cargo slots, the capacity of one cargo slot and the speed of the selected ship’s type. These values apply to all ships of that type. The small button to the left of each box (<b>“Set the standard value”</b>) restores the game’s value.</li>
<li>The option <b>“max. expedition fitness”</b> makes a ship fit for every kind of expedition.</li>
<li>These ships cannot be built in the game’s shipyards; they exist only as start ships.</li>
</ul>

<h2>Loading cargo</h2>
<p class="center"><img src="{crane}" width="{crane_width}" alt="Loading crane"></p>
<ul>
<li>Select a ship in the fleet and pick its cargo in the goods picker; the buttons above the picker show the goods by category.</li>
<li>A click on a good’s icon loads it into the next free cargo slot; a click on the icon in the ship’s cargo slot unloads it again.</li>
<li>Each good can be loaded only once per ship.</li>
<li>You can change the slot capacity and the number of cargo slots later as well by selecting the ship type again.</li>
<li>The cargo overview on the far right shows which ship carries what.</li>
</ul>

<h2>Start values</h2>
<ul>
<li>Below the cargo overview you set the start money of the three difficulty levels (“Normal”, “Advanced”, “Expert”) and the warehouse capacity per good.</li>
<li>When you raise the slot capacities, raise the warehouse capacity as well, so that the cargo fits into the warehouse.</li>
</ul>

<h2>Creating the mod</h2>
<p>The button <b>“Create mod”</b> writes the mod straight into the game’s <b>mods</b> folder: one folder <b>[StartShips]</b> named after each ship type of your fleet, and the folder <b>[StartShips] Values</b> with the start values. Earlier versions are replaced; other folders in the mods folder are left alone.</p>
<p>After every change of ships, cargo or start values, create the mod again before you start a new game.</p>

<h2>Status line</h2>
<p>The line at the bottom tells you whether the mods in the game match what you see in the program: up to date, not created yet, changed since, or changed by hand.</p>

<h2>Undo and redo</h2>
<p>Every change of the fleet, the cargo, the ship types and the start values can be undone with <b>Ctrl+Z</b> and redone with <b>Ctrl+Shift+Z</b> or <b>Ctrl+Y</b>, even after the program has been restarted. Afterwards the ship concerned is selected.</p>

<h2>Saving and loading fleets</h2>
<p><b>“Save fleet …”</b> stores your fleet with its cargo, ship types and start values as a preset in a file ending in <b>.larkspool</b>; <b>“Load fleet …”</b> takes such a preset over again. The program asks before it loads one, because the preset replaces your current fleet; this too can be undone.</p>

<h2>Reset everything</h2>
<p>The round picture below the cargo overview (<b>“Reset everything”</b>) restores the state of delivery after a confirmation: it removes Larkspool’s folders from the game’s mods folder and resets the fleet, the ship types and the start values. Run it before you uninstall Larkspool, so that no start fleet is left behind in the game. This step cannot be undone.</p>

<h2>Notes</h2>
<ul>
<li>In games with computer opponents a single start ship behaves quite normally.</li>
<li>With several start ships, however, a computer opponent takes a very long time before it chooses an island – about 60&nbsp;minutes of play, longer still with the airship.</li>
<li>After a while the game places a schooner outside the map for each computer opponent; with it, the opponent then chooses an island quickly.</li>
</ul>

<p class="center">Enjoy the game!</p>
</body>
</html>
""")

def info_html(template=None):
    # The page is 561 px wide less frame, scroll bar and margins: 500 fits.
    banner, banner_width, banner_src = picture("banner.png", (64, 12), 500)
    ship, ship_width, ship_src = picture("ship.png", (32, 20), 360)
    crane, crane_width, crane_src = picture("crane.png", (32, 20), 360)
    print(f"Info.html pictures: banner={banner_src} ship={ship_src} crane={crane_src}")
    html = (template or INFO_TEMPLATE).format(banner=banner, banner_width=banner_width, ship=ship, ship_width=ship_width,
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
    english_page = ROOT / "resources" / "info" / "Info_en.html"
    english_page.write_bytes(info_html(INFO_TEMPLATE_EN))
    print(f"{english_page.relative_to(ROOT)}: {english_page.stat().st_size} bytes")


if __name__ == "__main__":
    main()
