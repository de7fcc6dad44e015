# Pieces that several scene layouts share: the ad facade, the background music, the settings
# panel, and small helpers for sprites, texts and buttons. Imported by the layout scripts of
# this folder; each writes its own scene file.
import json

BROWN = [0.23, 0.14, 0.07, 1]
WHITE = [1, 1, 1, 1]
# Big enough to cover every screen shape from 4:3 to 21:9 (10 units high, at most 23.4 wide).
FULL_SCREEN = [30, 12]


def node(name, pos=None, comps=None, children=None, **kw):
    n = {'name': name}
    if pos is not None:
        n['position'] = pos
    n.update(kw)
    if comps:
        n['components'] = comps
    if children:
        n['children'] = children
    return n


def sprite(name, layer='UI', order=0, color=None, **kw):
    c = {'type': 'SpriteRenderer', 'sprite': name, 'sortingLayer': layer, 'orderInLayer': order}
    if color is not None:
        c['color'] = color
    c.update(kw)
    return c


def text(words, size=0.5, color=None, layer='UI', order=0, outline=0, align='center'):
    c = {'type': 'Text', 'text': words, 'fontSize': size, 'color': color or BROWN,
         'alignment': align, 'sortingLayer': layer, 'orderInLayer': order}
    if outline:
        c['outlineWidth'] = outline
    return c


def collider(w, h):
    return {'type': 'BoxCollider', 'size': [w, h]}


def button(on_click=None, interactable=True, **kw):
    c = {'type': 'Button'}
    if not interactable:
        c['interactable'] = False
    if on_click:
        c['onClick'] = on_click
    c.update(kw)
    return c


def call(target, component, method, arg=None):
    b = {'target': target, 'component': component, 'method': method}
    if arg is not None:
        b['arg'] = arg
    return b


def label(words, size, order, color=WHITE):
    return node('label', [0, 0.04], [text(words, size, color, 'UI', order, outline=0.07)])


def pill(name, pos, colour, words, on_click, order, scale=1.0, size=0.5):
    """A pill button with its word on it, for dialogs."""
    return node(name, pos, [sprite('ui/pill_' + colour, 'UI', order), button(on_click)],
                [label(words, size, order + 1)], scale=scale)


def dim(order, alpha=0.55):
    """A darkened full screen that takes every press behind a dialog."""
    return node('dim', [0, 0], [sprite(None, 'UI', order, [0.12, 0.07, 0.03, alpha], size=FULL_SCREEN),
                               collider(*FULL_SCREEN)])


def ads_manager():
    return node('AdsManager', comps=[{'type': 'MobAdsNetwork'}])


def music():
    """The tune that plays on across scenes: every scene carries one, the first one to wake
    survives the scene loads and later copies remove themselves."""
    return node('Music', comps=[
        {'type': 'BgSoundController'},
        {'type': 'SoundSource', 'clip': 'music', 'loop': True, 'volume': 0.55, 'playOnAwake': True}])


def settings_panel(corner_offset=(-1.1, -1.1)):
    """The gear in the top-right corner, the panel that drops below it (sound toggle, home),
    and two blockers: one over the scene's draggable and tappable objects, one dimming the
    screen in front of the other on-screen buttons. One root node; copy it whole."""
    root = 'Settings'
    gear = node('settingsGear', [0, 0], [
        sprite('ui/button_settings', 'UI', 92),
        button([call(root, 'settingPanel', 'settingBtn')])])
    panel = node('settingsPanel', [0, -3.05], [sprite('ui/panel_tall', 'UI', 90)], [
        node('settingsSound', [0, 0.95], [
            sprite('ui/sound_on', 'UI', 91),
            button([call(root, 'settingPanel', 'MusicBtnClicked')])]),
        node('settingsHome', [0, -0.95], [
            sprite('ui/button_home', 'UI', 91),
            button([call(root, 'settingPanel', 'homeBtn')])]),
    ], active=False)
    corner = node('settingsCorner', comps=[
        {'type': 'Anchor', 'edge': 'topRight', 'offset': list(corner_offset)}], children=[panel, gear])
    # Above every game layer but below the UI: presses on the scene's objects stop here.
    block = node('settingsBlock', [0, 0], [collider(*FULL_SCREEN)], active=False)
    block['components'].insert(0, sprite(None, 'finalDishLayer', 999, [0, 0, 0, 0], size=FULL_SCREEN))
    canvas = node('settingsDim', [0, 0], [
        sprite(None, 'UI', 89, [0.12, 0.07, 0.03, 0.35], size=FULL_SCREEN),
        collider(*FULL_SCREEN)], active=False)
    return node(root, comps=[{
        'type': 'settingPanel',
        'settings': root + '/settingsCorner/settingsPanel',
        'boxColliderBlock': root + '/settingsBlock',
        'canvasBlocker': root + '/settingsDim',
        'musicOn': 'ui/sound_on', 'musicOff': 'ui/sound_off',
        'soundBtn': root + '/settingsCorner/settingsPanel/settingsSound'}],
        children=[block, canvas, corner])


def write_scene(path, name, nodes):
    with open(path, 'w') as out:
        json.dump({'name': name, 'nodes': nodes}, out, indent=1)
        out.write('\n')
