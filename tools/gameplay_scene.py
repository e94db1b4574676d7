#!/usr/bin/env python3
"""Writes assets/scenes/GamePlay.json, the mission scene, from the level design below.

The scene holds the city, the player, the panels and one root object per mission (Levels0 to
Levels9). Repeated things (an enemy, a finish point, a laser, a button) are made by the small
functions here, the way templates would be, so the scene file stays consistent. Run it after a
change and commit its output; `--check` (a CTest) fails when the committed file is out of date.

    tools/gameplay_scene.py [--check] [--out PATH]
"""
import argparse
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "scenes" / "GamePlay.json"

CHARACTER_LAYER = 8
TRIGGER_LAYER = 2     # trigger zones: lasers pass through them
COVER_LAYER = 9       # covers the AI finds
PROP_LAYER = 12       # mission props that the navigation mesh ignores
MISSIONS = 10


def obj(name, position=None, rotation=None, components=None, children=None, shown=True, tag=None, layer=None,
        scale=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if not shown:
        o["shown"] = False
    if position is not None:
        o["position"] = list(position)
    if rotation is not None:
        o["rotation"] = list(rotation)
    if scale is not None:
        o["scale"] = list(scale)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def comp(type_name, **fields):
    c = {"type": type_name}
    if fields:
        c["fields"] = fields
    return c


def text(name, value, shown=True, extra=None):
    return obj(name, components=[comp("Text", text=value)] + (extra or []), shown=shown)


def button(handler, target="LevelManager", component="LevelManager", args=None):
    """A button named after the handler it calls."""
    binding = {"target": target, "component": component, "operation": handler}
    if args:
        binding["args"] = args
    return obj(handler, components=[comp("Button", onClick=[binding])])


def trigger_box(size, center=(0, 1, 0)):
    return comp("BoxCollider", size=list(size), center=list(center), isTrigger=True)


def finish_point(name, position, shown=True, caption_fields=None, size=(3, 2, 3)):
    """A finish point: a trigger zone with the finish script, its guide target and route end. A
    driving mission's spans the street, so the car cannot pass beside it."""
    fields = {"Canvas": "GameCanvas/Canvas", "CutCam": "CutCam", "fade": "GameCanvas/fade",
              "vaultDoor": {"object": "vaultDoor", "component": "Animator"},
              "Daimond": "daimond/Daimond"}
    fields.update(caption_fields or {})
    return obj(name, position=position, layer=TRIGGER_LAYER, shown=shown,
               components=[trigger_box(size), comp("LevelWinScript", **fields),
                           comp("RigidBody", kinematic=True)])


def character_effects():
    """Steps, hits and death of a character, as pooled copies of the effect templates."""
    return comp("CharacterEffects", step={"template": "Footstep"}, hit={"template": "HitSpark"},
                death={"template": "DeathBurst"})


def gun_effects():
    return comp("GunEffects", fire={"template": "MuzzleFlash"}, eject={"template": "ShellCase"},
                emptyFire={"template": "EmptyClick"})


def with_effects(character):
    """Puts the effect components on a character and on each of its guns."""
    character["components"].append(character_effects())
    for child in character.get("children", []):
        if any(c["type"] == "Gun" for c in child.get("components", [])):
            child["components"].append(gun_effects())
    return character


# The enemies' sidearm: slow, weak single shots, so a mission is a fight the player can win with the
# starting pistol.
ENEMY_PISTOL = dict(type=0, magazineSize=6, loadedBullets=6, totalBullets=120, fireRate=2, reloadTime=1.5,
                    damage=3, spread=1.0, range=40)


class Brain:
    """How an enemy thinks and sees: its brain file, its field of view (degrees), how far it sees
    (m) and the aiming error (degrees) added to its gun every frame."""

    def __init__(self, file, fov, view, aim_error, grenades=0):
        self.file, self.fov, self.view, self.aim_error, self.grenades = file, fov, view, aim_error, grenades

    def controller(self):
        return comp("AIController", Brain=f"brains/{self.file}", FieldOfView=self.fov, ViewDistance=self.view,
                    AimError=self.aim_error)


def enemy(name, position, facing=270, parent="", brain=None, route=None):
    """A gangster or guard of the character kit: driven by its brain (none: it stands), armed with
    a pistol (its inventory names the gun by its path, so the parent's path comes along), can be
    shot, and counts as a kill when its body is removed. A route makes it patrol."""
    path = f"{parent}/{name}" if parent else name
    motor = dict(startWeapon=-1)
    if brain is not None and brain.grenades:
        motor.update(grenadeCount=brain.grenades, grenadeTemplate="GangGrenade")
    components = [
        comp("CapsuleCollider", radius=0.4, height=1.8, center=[0, 0.9, 0]),
        comp("CharacterHealth", Health=25, MaxHealth=25),
        comp("CharacterMotor", **motor),
        comp("CharacterInventory", Weapons=[{"RightItem": f"{path}/Pistol", "Gun": f"{path}/Pistol"}]),
        comp("KillCounter"),
        comp("RemoveWhenDead", Delay=1.0),
        character_effects(),
    ]
    if route:
        components.append(comp("Waypoints", Points=[{"Position": list(p), "Pause": pause} for p, pause in route]))
    if brain is not None:
        components += [comp("Actor", Side=1), brain.controller()]
    pistol = obj("Pistol", position=(0.3, 1.3, 0.3), shown=False, components=[comp("Gun", **ENEMY_PISTOL),
                                                                              gun_effects()])
    return obj(name, position=position, rotation=(0, facing, 0), layer=CHARACTER_LAYER, components=components,
               children=[pistol])


def cover(name, position, facing=270, size=(2.5, 1.0, 0.6)):
    """A low crate the AI takes cover behind, its front (the way a character in it faces) turned
    toward where the player comes from: a trigger zone on the cover layer (shots and walkers pass
    it; the baked navigation mesh does not know it) with the cover component, open on both sides."""
    return obj(name, layer=COVER_LAYER, position=position, rotation=(0, facing, 0), components=[
        comp("BoxCollider", size=list(size), center=[0, size[1] / 2, 0], isTrigger=True),
        comp("Cover", OpenLeft=True, OpenRight=True)])


def street_barricade(mission, x, street_z):
    """Five small crates in one line across an east-west street, one for each gangster: nobody in
    cover stands in a friend's line of fire toward the player coming from the west."""
    # Gaps of a metre: a character in cover is counted on its own crate, not on the next one.
    return [cover(f"Crate{mission}_{n}", (x, 0, street_z + 0.6 + 2.2 * n), size=(1.2, 1.0, 0.6)) for n in range(5)]


def grenade_template():
    """The gangsters' grenade: characters throw copies of this hidden object."""
    return obj("GangGrenade", shown=False, layer=PROP_LAYER,
               components=[comp("Grenade", Fuse=2.5, ExplosionRadius=3, Damage=20)])


# Per mission: the warehouse gang sees a street's length and aims loosely; the vault guards patrol
# with a narrower view; the gang of the last fight sees farther, aims better and carries grenades.
WAREHOUSE_GANG = Brain("Gangster.json", fov=160, view=30, aim_error=6)
VAULT_GUARDS = Brain("Guard.json", fov=120, view=18, aim_error=4)
DIAMOND_GANG = Brain("Gangster.json", fov=180, view=35, aim_error=3, grenades=1)


def laser(name, position, rotation, distance, spinning=None):
    beam = obj(name, position=position, rotation=rotation, layer=PROP_LAYER, components=[
        comp("Laser", lineRenderer=f"@{name}Line", laserDistance=distance, ignoreMask=1 << TRIGGER_LAYER),
    ], children=[obj("lineRenderer", components=[comp("LineDrawing")])])
    beam["children"][0]["id"] = name + "Line"
    if spinning is not None:
        return obj(name + "Spinner", position=position, layer=PROP_LAYER,
                   components=[comp("moveObstacle", speed=spinning)],
                   children=[dict(beam, position=[0, 0, 0])])
    return beam


def police_car(name, position, route, facing=0):
    """A police car of the car kit (the PoliceCar template): follows its route while the player is on
    foot and chases the player's car while it drives; its "Police" bumper is what rams."""
    return obj(name, tag="Police", layer=PROP_LAYER, position=position, rotation=(0, facing, 0), components=[
        comp("BoxCollider", size=[2, 1, 4], center=[0, 1, 0]),
        comp("RigidBody", mass=1000, kinematic=False),
        comp("Car"),
        comp("CarAIControl", waypoints=[{"Position": list(p)} for p in route]),
    ], children=[obj("Bumper", tag="Police", layer=PROP_LAYER,
                     components=[comp("BoxCollider", size=[2.4, 1.2, 4.4], center=[0, 1, 0], isTrigger=True)])])


# --- The ten missions -----------------------------------------------------------------------------
# Streets of the city (size 120): the bands x or z in [-60,-50], [-30,-20], [0,10], [30,40].
# Each mission: where the player starts (position, yaw), its finish, and what else its root holds.

OBJECTIVES = [
    "Get out of the blast zone and meet Marco at the corner of Fifth Street.",
    "Take the car and drive Marco to the safe house on the east side.",
    "Drive across the river district and pick up the package before the docks close.",
    "Clear the warehouse: take down the five gangsters guarding the vault.",
    "The vault is open. Deal with the three guards and get inside.",
    "The police are on your tail! Lose them and reach the tunnel.",
    "Drive to the old harbour. Listen to the boss on the way.",
    "Slip past the lasers and steal the diamond.",
    "The gang wants the diamond back. Take down the five of them.",
    "Race through the construction site and get out of Kestrel City.",
]

SPAWNS = [
    ((5, 0, -40), 0), ((35, 0, -45), 0), ((-25, 0, -45), 0), ((-45, 0, 5), 90), ((35, 0, -45), 0),
    ((-55, 0, -45), 0), ((5, 0, -55), 90), ((-45, 0, -22), 90), ((-45, 0, 35), 90), ((35, 0, 45), 180),
]

FINISH = [
    (5, 0, -12), (35, 0, 25), (-25, 0, 35), (-2, 0, 5), (35, 0, -5),
    (-55, 0, 45), (45, 0, -55), (-8, 0, -22), (-2, 0, 35), (35, 0, -50),
]


# A driving mission's finish spans its street (10 m wide).
ACROSS_NORTH_SOUTH = (10, 2, 3)
ACROSS_EAST_WEST = (3, 2, 10)


def mission_root(i):
    children = [obj(f"player_pos{i}", position=SPAWNS[i][0], rotation=(0, SPAWNS[i][1], 0)),
                obj(f"targets{i}", position=FINISH[i]), obj(f"destinations{i}", position=FINISH[i])]
    if i == 0:
        children += [
            obj("CutScene1", components=[comp("Animator", defaultState="Opening")], children=[
                obj("VirtualCam", shown=False), obj("blast", shown=False, position=(5, 0, -30))]),
            obj("VoiceStart", shown=False, components=[comp("AudioSource", playAtStart=True)]),
            obj("Dialogue", components=[comp("Dialogue", textComponent="Levels0/Dialogue/textComponent",
                                                          lines=["Marco: That was too close.",
                                                                 "Marco: Meet me at the corner. Go!"],
                                                          textSpeed=0.04)],
                children=[text("textComponent", "")]),
            finish_point("Finish0", FINISH[0], caption_fields={"text1": "GameCanvas/text1"}),
        ]
    elif i == 1:
        children += [obj("CarPos", position=(38, 0, -40)),
                     finish_point("Finish1", FINISH[1], caption_fields={"text2": "GameCanvas/text2"},
                                  size=ACROSS_NORTH_SOUTH)]
    elif i == 2:
        children += [obj("CarPos1", position=(-22, 0, -40)), finish_point("Finish2", FINISH[2], size=ACROSS_NORTH_SOUTH)]
    elif i == 3:
        children += [enemy(f"Gangster3_{n}", (-30 + 4 * n, 0, 3 + 4 * (n % 2)), parent="Levels3",
                           brain=WAREHOUSE_GANG) for n in range(5)]
        children += street_barricade(3, -32, 0)
        children += [finish_point("FinishPoint4", FINISH[3], shown=False)]
    elif i == 4:
        children += [
            obj("Cutscene4", children=[obj("cam2")]),
            obj("cam1", shown=False, components=[comp("FixedPlayerPosition", targetPoint="Levels4/targetPoint")]),
            obj("targetPoint", position=(35, 6, -35), rotation=(20, 0, 0)),
            # Two walk across the street in front of the vault, the third keeps its post.
            obj("Gaurds", shown=False, children=[
                enemy(f"Guard{n}", (33 + 2 * n, 0, -25 + 3 * n), 180, parent="Levels4/Gaurds", brain=VAULT_GUARDS,
                      route=route) for n, route in enumerate([
                          [((33, 0, -25), 2), ((38, 0, -25), 2)], [((32, 0, -22), 3), ((38, 0, -22), 3)], None])]),
            obj("Voice2", shown=False, components=[comp("AudioSource", playAtStart=True)]),
            finish_point("FinishPoint5", FINISH[4], shown=False),
        ]
    elif i == 5:
        # Both patrol the street behind the start, to and fro, out of the mission car's way.
        street = [(-30, 0, -55), (-57, 0, -55)]
        police = [police_car(f"Police{n}", (-57 + 4 * n, 0.3, -58), street, facing=90) for n in range(2)]
        children += [obj("CarPosition", position=(-52, 0, -40)),
                     obj("PoliceCars", children=police[:1]), obj("PoliceCars1", children=police[1:]),
                     obj("Level6ArrestAnim", shown=False, components=[comp("Animator", defaultState="Arrest")]),
                     obj("ChaseEnd", tag="Finish", layer=TRIGGER_LAYER, position=(-55, 0, 38),
                         components=[trigger_box((10, 3, 2))]),
                     finish_point("Finish5", FINISH[5], size=ACROSS_NORTH_SOUTH)]
    elif i == 6:
        children += [obj("CarPosition1", position=(8, 0, -52), rotation=(0, 90, 0)),
                     obj("StartCutScene", shown=False, children=[
                         obj("subtitle", components=[comp(
                             "subtitle", text="Levels6/StartCutScene/subtitle/text",
                             message="Boss: Listen carefully. The harbour is ours tonight.")],
                             children=[text("text", "")])]),
                     obj("Voice", shown=False, components=[comp("AudioSource", playAtStart=True)]),
                     finish_point("Finish6", FINISH[6], size=ACROSS_EAST_WEST)]
    elif i == 7:
        children += [laser("Laser7_0", (-35, 1, -29.5), (0, 0, 0), 4.0),
                     laser("Laser7_1", (-28, 1, -29.5), (0, 0, 0), 4.0),
                     laser("Laser7_2", (-20, 1, -29.5), (0, 0, 0), 3.0, spinning=40),
                     finish_point("Finish7", FINISH[7])]
    elif i == 8:
        children += [enemy(f"Gangster8_{n}", (-33 + 4 * n, 0, 33 + 4 * (n % 2)), parent="Levels8",
                           brain=DIAMOND_GANG) for n in range(5)]
        children += street_barricade(8, -33, 30)
        children += [obj("GangBoss", components=[comp("Gangsteroff", Gangster="Gangster")]),
                     finish_point("FinishPoint9", FINISH[8], shown=False)]
    elif i == 9:
        children += [obj("CarPosition2", position=(38, 0, 40), rotation=(0, 180, 0)),
                     obj("ForceArea0", layer=TRIGGER_LAYER, position=(35, 0, 20),
                         components=[trigger_box((10, 2, 3)),
                                     comp("ForceArea", forceStrength=12, forceDirection=[0, 1, 0.3], car="Car/car")]),
                     obj("moveObstacle0", layer=PROP_LAYER, position=(35, 0, 0),
                         components=[comp("moveObstacle", speed=60)],
                         children=[obj("Beam", position=(0, 0.5, 0), layer=PROP_LAYER,
                                       components=[comp("BoxCollider", size=[8, 1, 0.5])])]),
                     finish_point("Finish9", FINISH[9], size=ACROSS_NORTH_SOUTH)]
    return obj(f"Levels{i}", children=children)


def level_manager():
    lm = {
        "GameCanvas": "GameCanvas", "Player": "Player", "completePanel": "GameCanvas/completePanel",
        "failPanel": "GameCanvas/failPanel", "pausePanel": "GameCanvas/pausePanel",
        "StartCutScene": "Levels6/StartCutScene", "UIPanel": "GameCanvas/Canvas/UIPanel",
        "touchControlsPanel": "GameCanvas/touchControlsPanel", "canvas": "GameCanvas/Canvas/canvas",
        "ButtonSkip": "GameCanvas/ButtonSkip", "CarPos": "Levels1/CarPos", "CarPos1": "Levels2/CarPos1",
        "Car": "Car", "CarPosition": "Levels5/CarPosition", "CarPosition1": "Levels6/CarPosition1",
        "CarPosition2": "Levels9/CarPosition2", "Tpanel": "GameCanvas/Tpanel", "CarTpanel": "GameCanvas/CarTpanel",
        "Weapon": "GameCanvas/Canvas/UIPanel/Weapon", "GunTPanel": "GameCanvas/GunTPanel",
        "FinishPoint4": "Levels3/FinishPoint4", "FinishPoint5": "Levels4/FinishPoint5",
        "FinishPoint9": "Levels8/FinishPoint9", "Voice": "Levels6/Voice", "Kills": "GameCanvas/Canvas/UIPanel/Kills",
        "Cutscene4": "Levels4/Cutscene4", "Gaurds": "Levels4/Gaurds", "cam1": "Levels4/cam1",
        "cam2": "Levels4/Cutscene4/cam2", "Voice2": "Levels4/Voice2", "text7": "GameCanvas/text7",
        "navemash": "navemash", "path1": "path1", "path2": "path2", "daimond": "daimond", "blast": "Levels0/CutScene1/blast",
        "CutScene1": "Levels0/CutScene1", "VoiceStart": "Levels0/VoiceStart", "VirtualCam": "Levels0/CutScene1/VirtualCam",
        "ButtonSkip1": "GameCanvas/ButtonSkip1",
        "player_pos": [{"p_transform": f"Levels{i}/player_pos{i}"} for i in range(MISSIONS)],
        "Levels": [f"Levels{i}" for i in range(MISSIONS)],
        "missiontext": {"object": "GameCanvas/Canvas/UIPanel/missiontext", "component": "Text"},
        "KillsText": "GameCanvas/Canvas/UIPanel/Kills/KillsText", "LevelText": OBJECTIVES,
        "fade": "GameCanvas/fade", "VoiceOver": {"object": "VoiceOver", "component": "AudioSource"},
        "VoiceClips": [f"audio/briefing{i}" for i in range(MISSIONS)],
        "Playerhat": "Player/Playerhat", "soundbtn": "GameCanvas/Canvas/UIPanel/soundbtn",
    }
    return obj("LevelManager", components=[comp("AudioSource"), comp("LevelManager", **lm)])


# --- The player's kit from the shops -------------------------------------------------------------
# The inventory holds the weapons in the weapon shop's order (weapon n is "Gun" + n), and the model
# takes the skins in the skin shop's order.
PLAYER_WEAPONS = [
    ("Pistol", dict(type=0, spread=0.0, damage=25)),
    ("Rifle", dict(type=1, magazineSize=30, loadedBullets=30, totalBullets=300, fireRate=10, damage=30)),
    ("Shotgun", dict(type=2, magazineSize=6, loadedBullets=6, totalBullets=60, fireRate=1, pellets=8, spread=6)),
]
WEAPON_STATS = ["Pistol: damage 25, 12 rounds", "Rifle: damage 30, 30 rounds", "Shotgun: 8 pellets, 6 rounds"]
WEAPON_PRICES = [0, 1000, 2500]
SKINS = [f"skins/skin{n}" for n in range(4)]


def player_weapons():
    # The player starts unarmed: the kit shows a weapon when it is drawn.
    return [obj(name, position=(0.3, 1.3, 0.3), shown=False, components=[comp("Gun", **fields)])
            for name, fields in PLAYER_WEAPONS]


def player_model():
    return obj("Model", components=[comp("Renderer"),
                                    comp("GamePlaySkin", newTexturer="skins/christmas", newTexture=SKINS)])


def weapon_panel():
    """The in-mission weapon shop: it pauses the mission, hides the HUD and the touch controls, and
    equips the chosen weapon on the player."""
    root = "GameCanvas/WeaponPanel"
    panel = root + "/GunPanel"
    shop = lambda handler: button(handler, root, "GunSelection")
    nocash = obj("nocashpanel", shown=False, components=[comp("PanelSwitch")], children=[
        text("Label", "Not enough coins"), shop("savecoin"), button("Hide", panel + "/nocashpanel", "PanelSwitch")])
    return obj("WeaponPanel", components=[comp(
        "GunSelection", PriceBtn=panel + "/PriceBtn", SelectBtn=panel + "/SelectBtn", buy=panel + "/buy",
        nocashpanel=panel + "/nocashpanel", touchControlsPanel="GameCanvas/touchControlsPanel", GunPanel=panel,
        Gamecanvus="GameCanvas/Canvas/UIPanel/Gamecanvus", UnlockAllGunsbtn=None,
        newGun=[f"{panel}/Showcase/newGun{n}" for n in range(len(PLAYER_WEAPONS))],
        newSpec=[f"{panel}/Stats/newSpec{n}" for n in range(len(PLAYER_WEAPONS))],
        gunprice=WEAPON_PRICES, PriceText=panel + "/PriceBtn/PriceText", coins=panel + "/coins", Currentgun=0,
        maxGuns=len(PLAYER_WEAPONS), playerObject="Player")], children=[
        obj("GunPanel", shown=False, children=[
            obj("Showcase", children=[obj(f"newGun{n}", shown=False, components=[comp("Renderer")])
                                      for n in range(len(PLAYER_WEAPONS))]),
            obj("Stats", children=[text(f"newSpec{n}", stats) for n, stats in enumerate(WEAPON_STATS)]),
            shop("Selectpistol"), shop("SelectRifle"), shop("SelectShortGun"),
            obj("PriceBtn", children=[text("PriceText", "0")]),
            obj("buy", children=[shop("BuySkin")]),
            obj("SelectBtn", children=[shop("SelectedSkin1")]),
            text("coins", "0"),
            nocash,
            shop("Back"),
        ]),
    ])


def player():
    return obj("Player", tag="Player", layer=CHARACTER_LAYER, position=(5, 0, -40), components=[
        comp("CapsuleCollider", radius=0.4, height=1.8, center=[0, 0.9, 0]),
        comp("RigidBody", kinematic=True),
        comp("CharacterHealth"),
        comp("CharacterInventory", Weapons=[{"RightItem": f"Player/{name}", "Gun": f"Player/{name}"}
                                            for name, _ in PLAYER_WEAPONS]),
        comp("CharacterMotor", startWeapon=-1),
        comp("ThirdPersonController"),
        comp("ResetOnDeath", Delay=3),
        # The side the enemies' brains look for.
        comp("BaseActor", Side=0),
        comp("Target", fade="GameCanvas/fade", Alarm={"object": "Alarm", "component": "AudioSource"},
             LevelFailPanel="GameCanvas/LevelFailPanel", EnterButton="GameCanvas/Canvas/UIPanel/EnterButton"),
    ], children=[
        # The route line starts where the player stands.
        obj("navmeshDraw", components=[
            comp("LineDrawing"),
            comp("NavmeshPathDraw", destinations=[f"Levels{i}/destinations{i}" for i in range(MISSIONS)],
                 groundLayers=1),
            comp("DrawAndStopInputs", navmeshDraw="Player/navmeshDraw")]),
    ] + player_weapons() + [
        player_model(),
        obj("Playerhat", shown=False, position=(0, 1.9, 0)),
        obj("Arrow", position=(0, 2.3, 0), components=[
            comp("arrow_waypoints", targets=[f"Levels{i}/targets{i}" for i in range(MISSIONS)], arrowspeed=1)]),
    ])


def car():
    """The mission car of the car kit (the MissionCar template), placed at each driving mission's
    spawn by the mission controller. Its driver seat carries the "Player" tag, so a finish point
    takes the car with the hidden player in it; the shots' actors and places ride with the car."""
    return obj("Car", shown=False, layer=PROP_LAYER, position=(8, 0, -35), components=[
        comp("BoxCollider", size=[2, 1, 4], center=[0, 1, 0]),
        comp("RigidBody", mass=1000, kinematic=True),
        # City streets: slow enough to stop inside a block, and before the city's edge.
        comp("Car", maxSpeed=15),
        comp("CarUserControl"),
        comp("CarEnterExit", carCamera="carCamera", carCanvas="GameCanvas/carCanvas",
             touchControlsPanel="GameCanvas/touchControlsPanel", mainCamera="MainCamera", Player="Player",
             EnterPlayer="Car/EnterPlayer", AnimationCamera="Car/AnimationCamera", ExitPlayer="Car/ExitPlayer",
             Position1="Car/Position1", Position2="Car/Position2", arrow="Car/arrow", carTransform="Car"),
        comp("CarHealthSystem", LevelFailPanel="GameCanvas/LevelFailPanel", PoliceCars="Levels5/PoliceCars",
             PoliceCars1="Levels5/PoliceCars1", Level6ArrestAnim="Levels5/Level6ArrestAnim",
             carCamera="carCamera", carCanvas="GameCanvas/carCanvas", MainCamera="MainCamera"),
    ], children=[
        obj("car", components=[comp("Renderer")]),
        obj("Door", position=(1, 1, 0.5), components=[comp("carDoor")]),
        obj("CarTrigger", tag="CarTrigger", layer=TRIGGER_LAYER, position=(-2, 0, 0),
            components=[trigger_box((2, 2, 3))]),
        obj("DriverSeat", tag="Player", layer=TRIGGER_LAYER, components=[trigger_box((1.6, 1, 3.6))]),
        obj("EnterPlayer", shown=False, position=(-1.5, 0, 0.5)),
        obj("ExitPlayer", shown=False, position=(-1.5, 0, 0.5)),
        obj("AnimationCamera", shown=False, position=(-6, 2.5, -4)),
        obj("Position1", position=(-1.5, 0, 0.5)),
        obj("Position2", position=(-1.5, 0, 0.5)),
        obj("arrow", shown=False, position=(0, 2.5, 0), components=[
            comp("arrow_waypoints", targets=[f"Levels{i}/targets{i}" for i in range(MISSIONS)], arrowspeed=1)]),
    ])


def car_camera():
    return obj("carCamera", shown=False, components=[comp("CarCamera", target="Car")])


def find(tree, path):
    for name in path.split("/"):
        tree = next(child for child in tree["children"] if child["name"] == name)
    return tree


def driving_controls(game_canvas):
    """Adds the car's buttons to the game canvas: getting in (inside the enter-car button that the
    car's zone shows), and the driving controls canvas with getting out and braking."""
    find(game_canvas, "Canvas/UIPanel/EnterButton")["children"] = [button("CarEnter", "Car", "CarEnterExit")]
    find(game_canvas, "carCanvas")["children"] = [button("CarExit", "Car", "CarEnterExit"),
                                                  button("Brake", "Car", "CarUserControl")]
    return game_canvas


def canvas():
    panel = lambda name, children, shown=False: obj(name, shown=shown, children=children)
    return obj("GameCanvas", children=[
        obj("Canvas", children=[
            panel("UIPanel", shown=True, children=[
                button("Pause"),
                obj("missiontext", components=[comp("Text"), comp(
                    "TypeWriter", text={"object": "GameCanvas/Canvas/UIPanel/missiontext", "component": "Text"})]),
                obj("Kills", shown=False, children=[text("KillsText", "Kills: 0")]),
                obj("Weapon", shown=False, children=[button("Fire", "Player", "ThirdPersonController")]),
                obj("EnterButton", shown=False),
                obj("soundbtn", shown=False),
                # The weapon shop's button, hidden with the rest of the game UI during cut scenes.
                panel("Gamecanvus", shown=True, children=[button("WeaponSelection", "GameCanvas/WeaponPanel",
                                                                 "GunSelection")]),
            ]),
            panel("canvas", shown=True, children=[]),
        ]),
        panel("touchControlsPanel", shown=True, children=[]),
        panel("completePanel", [text("Title", "Mission complete"), button("OnNext"), button("Restart"),
                                button("MainMenu")]),
        panel("failPanel", [text("Title", "Mission failed"), button("Restart"), button("MainMenu")]),
        panel("LevelFailPanel", [text("Title", "Busted"), button("Restart"), button("MainMenu")]),
        panel("pausePanel", [button("Resume"), button("Restart"), button("MainMenu")]),
        panel("Tpanel", [text("Hint", "Walk with the stick, look around by dragging."), button("Tpaneloff")]),
        panel("CarTpanel", [text("Hint", "Tap the car button to get in and drive."), button("CarTpaneloff")]),
        panel("GunTPanel", [text("Hint", "Aim at a gangster and press fire.")]),
        panel("ButtonSkip", [button("SkipButton")]),
        panel("ButtonSkip1", [button("skipad")]),
        panel("carCanvas", []),
        text("text1", "Marco: Good, you made it. Let's go.", shown=False),
        text("text2", "Safe house reached. Nobody followed us.", shown=False),
        text("text7", "Ten years ago, Kestrel City belonged to us...", shown=False),
        obj("fade", components=[comp("Animator")]),
        weapon_panel(),
    ])


def scene():
    objects = [
        obj("City", components=[comp("CityLevel", seed=7, size=120, cratesPerBlock=0),
                                comp("NavMeshSurface", includedLayers=1, walkableLayers=1,
                                     navMeshFile="navmesh/GamePlay.navmesh")]),
        level_manager(),
        with_effects(player()),
        car(),
        obj("MainCamera", position=(0, 10, -10)),
        obj("CutCam", shown=False),
        car_camera(),
        obj("VoiceOver", components=[comp("AudioSource", clip="audio/intro_voice_over")]),
        obj("Alarm", components=[comp("AudioSource", clip="audio/alarm")]),
        obj("navemash", shown=False),
        obj("path1"),
        obj("path2"),
        obj("vaultDoor", position=(-2, 0, 9), components=[comp("Animator", defaultState="Open")]),
        obj("daimond", position=FINISH[7], children=[obj("Daimond", position=(0, 1, 0))]),
        # The gang boss watches his gang's fight from behind the finish; he does not fight himself.
        enemy("Gangster", (-6, 0, 39), brain=Brain("Sentry.json", fov=200, view=40, aim_error=2)) | {"shown": False},
        grenade_template(),
        driving_controls(canvas()),
    ] + [mission_root(i) for i in range(MISSIONS)]
    return {"objects": objects}


def render():
    header = ("// The mission scene: the city, the player, the panels and one root per mission (Levels0 to Levels9).\n"
              "// Written by tools/gameplay_scene.py; change the design there and run it, never edit this file.\n")
    return header + json.dumps(scene(), indent=1) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="fail when the scene file is out of date")
    parser.add_argument("--out", type=pathlib.Path, default=OUT)
    args = parser.parse_args()
    content = render()
    if args.check:
        current = args.out.read_text(encoding="utf-8") if args.out.exists() else ""
        if current != content:
            print(f"{args.out} is out of date: run tools/gameplay_scene.py", file=sys.stderr)
            return 1
        return 0
    args.out.write_text(content, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
