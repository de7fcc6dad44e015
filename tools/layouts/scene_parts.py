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
    """A text that reads the same in every language (digits, marks)."""
    c = {'type': 'Text', 'text': words, 'fontSize': size, 'color': color or BROWN,
         'alignment': align, 'sortingLayer': layer, 'orderInLayer': order}
    if outline:
        c['outlineWidth'] = outline
    return c


def words(key, size, box, color=None, layer='UI', order=0, outline=0, align='center'):
    """A text of the string tables (assets/strings), by its key, in the room `box` [w, h] it
    has: it wraps to the width and shrinks to fit. Without a key the game's code sets it."""
    c = text('', size, color, layer, order, outline, align)
    if key:
        del c['text']
        c['key'] = key
    c['box'] = box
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


def label(key, size, order, color=WHITE):
    # The room for the word on a pill (ui/pill_*, 2.8 x 1.1): one line, which shrinks to fit.
    box = [2.4, min(0.95, size * 1.6)]
    return node('label', [0, 0.04], [words(key, size, box, color, 'UI', order, outline=0.07)])


def pill(name, pos, colour, key, on_click, order, scale=1.0, size=0.5):
    """A pill button with its word on it, for dialogs."""
    return node(name, pos, [sprite('ui/pill_' + colour, 'UI', order), button(on_click)],
                [label(key, size, order + 1)], scale=scale)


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
        {'type': 'SoundSource', 'clip': 'music', 'loop': True, 'volume': 0.55, 'playOnAwake': True,
         'music': True}])


def settings_panel(corner_offset=(-1.1, -1.1)):
    """The gear in the top-right corner, the panel that drops below it (sound toggle, home),
    and two blockers: one over the scene's draggable and tappable objects, one dimming the
    screen in front of the other on-screen buttons. One root node; copy it whole."""
    root = 'Settings'
    gear = node('settingsGear', [0, 0], [
        sprite('ui/button_settings', 'UI', 92),
        button([call(root, 'settingPanel', 'settingBtn')])])
    panel = node('settingsPanel', [0, -3.05], [sprite('ui/panel_tall', 'UI', 90)], [
        grown_ups_button([-1.75, 3.05]),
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


# --- the grown-ups' check and panel ------------------------------------------------------------

INK = [0.12, 0.15, 0.22, 1]
GROWN_UPS = 'GrownUps'
CHECK = 'GrownUpCheck'
# The check sits above the grown-ups' panel, which sits above the settings panel (UI 89..92).
GROWN_UPS_ORDER = 100
CHECK_ORDER = 120

# Shipped in the game so that it reads offline; one page at a time, in plain words, its first
# line the page's title. The words are in the string tables; keep them in step with what the
# game stores (docs/flow.md) and with what the ad facade tells the networks.
NOTICE_PAGES = ['grownUps.page1', 'grownUps.page2', 'grownUps.page3']


def grown_ups_button(pos):
    """The settings panel's way to the grown-ups' panel: slate grey with a padlock, beside the
    gear, so it does not call to a child like the game's bright buttons."""
    return node('settingsGrownUps', pos, [sprite('ui/button_grownups', 'UI', 91),
                                          button([call(GROWN_UPS, 'GrownUpsPanel', 'GrownUps')])], scale=0.9)


def slate_pill(name, pos, key, on_click, order, scale=0.85, size=0.42):
    return node(name, pos, [sprite('ui/pill_slate', 'UI', order), button(on_click)],
                [label(key, size, order + 1)], scale=scale)


def grown_up_check(trusted=None):
    """The check in front of every link out and the answer on ads: a padlock and a grown-up,
    three numbers in words and ten big keys that change places each time. A tap anywhere
    but the right key closes it (the dim takes it)."""
    o = CHECK_ORDER
    keys = []
    for digit in range(10):
        row, column = divmod(digit, 5)
        keys.append(node('grownUpKey%d' % digit, [-3.5 + 1.75 * column, -0.15 - 1.8 * row], [
            sprite('ui/key_digit', 'UI', o + 2), button([call(CHECK, 'GrownUpCheck', 'digit', digit)])],
            [node('label', [0, 0.06], [text(str(digit), 0.95, INK, 'UI', o + 3)])]))
    panel = node('grownUpCheckPanel', [0, 0], children=[
        node('grownUpCheckDim', [0, 0], [sprite(None, 'UI', o, [0.08, 0.1, 0.16, 0.7], size=FULL_SCREEN),
                                         collider(*FULL_SCREEN), button([call(CHECK, 'GrownUpCheck', 'cancel')])]),
        node('frame', [0, -0.1], [sprite('ui/panel_grownups', 'UI', o + 1)], scale=[1, 0.92]),
        node('sign', [-3.65, 2.05], [sprite('ui/grownups_sign', 'UI', o + 2)], scale=0.72),
        node('heading', [0.75, 2.6], [words('check.heading', 0.5, [6.9, 0.6], INK, 'UI', o + 2)]),
        node('grownUpQuestion', [0.75, 1.95], [words(None, 0.42, [6.9, 0.7], INK, 'UI', o + 2)]),
        node('grownUpEntered', [0.75, 1.25], [text('_  _  _', 0.5, [0.3, 0.4, 0.55, 1], 'UI', o + 2)]),
        node('grownUpCheckClose', [4.75, 2.95], [sprite('ui/button_close', 'UI', o + 4),
                                                button([call(CHECK, 'GrownUpCheck', 'cancel')])]),
    ] + keys, active=False)
    fields = {'type': 'GrownUpCheck', 'panel': CHECK + '/grownUpCheckPanel',
              'question': CHECK + '/grownUpCheckPanel/grownUpQuestion',
              'entered': CHECK + '/grownUpCheckPanel/grownUpEntered',
              'keys': [CHECK + '/grownUpCheckPanel/grownUpKey%d' % d for d in range(10)]}
    if trusted:
        fields['trusted'] = trusted
    return node(CHECK, comps=[fields], children=[panel])


def language_row(pos, order):
    """The language of the game's words: the pill shows the language's own name, and each tap
    steps to the next one. Its own component, beside the panel's."""
    return node('grownUpsLanguage', pos, [
        sprite('ui/pill_slate', 'UI', order), button([call(GROWN_UPS + '/grownUpsPanel/grownUpsLanguage',
                                                           'LanguageChoice', 'NextLanguage')]),
        {'type': 'LanguageChoice', 'panel': GROWN_UPS}],
        [label('language.name', 0.44, order + 1)], scale=0.8)


def grown_ups_panel():
    """Behind the settings gear and the check: the answer on ads, the privacy notice in pages,
    and the web page and rating links."""
    o = GROWN_UPS_ORDER
    root = GROWN_UPS

    def on(method):
        return [call(root, 'GrownUpsPanel', method)]

    panel = node('grownUpsPanel', [0, 0], children=[
        dim(o),
        node('frame', [0, 0], [sprite('ui/panel_grownups', 'UI', o + 1)], scale=[1.26, 1.2]),
        node('sign', [-5.0, 3.3], [sprite('ui/grownups_sign', 'UI', o + 2)], scale=0.5),
        node('heading', [-0.6, 3.4], [words('grownUps.heading', 0.6, [6.2, 0.75], INK, 'UI', o + 2)]),
        node('grownUpsClose', [5.75, 3.7], [sprite('ui/button_close', 'UI', o + 4), button(on('Close'))]),
        node('grownUpsNoticeTitle', [-5.6, 2.45], [words(None, 0.46, [7.6, 0.6], INK, 'UI', o + 2, align='left')]),
        node('grownUpsNotice', [-5.6, 0.0], [words(None, 0.37, [7.5, 4.4], INK, 'UI', o + 2, align='left')]),
        slate_pill('grownUpsBack', [-4.4, -3.45], 'grownUps.back', on('PreviousPage'), o + 2, scale=0.7, size=0.5),
        node('grownUpsPage', [-2.45, -3.45], [text('1 / %d' % len(NOTICE_PAGES), 0.4, INK, 'UI', o + 2)]),
        slate_pill('grownUpsMore', [-0.5, -3.45], 'grownUps.more', on('NextPage'), o + 2, scale=0.7, size=0.5),
        node('consentQuestion', [3.9, 2.35], [words('consent.question', 0.36, [3.5, 0.9], INK, 'UI', o + 2)]),
        pill('grownUpsConsentYes', [3.0, 1.2], 'green', 'common.yes', on('ConsentYes'), o + 2, scale=0.6, size=0.6),
        pill('grownUpsConsentNo', [4.8, 1.2], 'red', 'common.no', on('ConsentNo'), o + 2, scale=0.6, size=0.6),
        node('grownUpsConsentNow', [3.9, 0.35], [words(None, 0.32, [3.5, 0.45], INK, 'UI', o + 2)]),
        slate_pill('grownUpsWebPage', [3.9, -0.8], 'grownUps.webPage', on('WebPage'), o + 2, scale=0.95, size=0.44),
        slate_pill('grownUpsRate', [3.9, -2.0], 'grownUps.rate', on('RateGame'), o + 2, scale=0.95, size=0.38),
        play_settings_button([3.9, -3.2], o + 2),
        language_row([3.85, 3.4], o + 2),
    ], active=False)
    return node(root, comps=[{
        'type': 'GrownUpsPanel', 'panel': root + '/grownUpsPanel', 'notice': root + '/grownUpsPanel/grownUpsNotice',
        'noticeTitle': root + '/grownUpsPanel/grownUpsNoticeTitle',
        'pageNumber': root + '/grownUpsPanel/grownUpsPage', 'noticePages': NOTICE_PAGES,
        'consentYes': root + '/grownUpsPanel/grownUpsConsentYes',
        'consentNo': root + '/grownUpsPanel/grownUpsConsentNo',
        'consentNow': root + '/grownUpsPanel/grownUpsConsentNow'}], children=[panel])


# --- the play settings page of the grown-ups' panel ---------------------------------------------

PLAY_SETTINGS = 'PlaySettings'
PLAY_SETTINGS_ORDER = GROWN_UPS_ORDER + 8  # over the grown-ups' panel, under the check
# The on/off rows and the stepped rows, in the order AccessPanel numbers them.
# Each row's words are the string key playSettings.<row>.
ON_OFF_ROWS = ['switchPlay', 'switchByScreen', 'bigTargets', 'forgivingDrag', 'calmScreen']
LEVEL_ROWS = ['switchPace', 'musicVolume', 'effectsVolume']
# The room for a row's words, left of its buttons.
ROW_LABEL_BOX = [7.0, 0.72]
# Rows from the top, in the order they are shown.
ROW_ORDER = ['switchPlay', 'switchPace', 'switchByScreen', 'bigTargets', 'forgivingDrag', 'calmScreen', 'musicVolume',
             'effectsVolume']


def play_settings_button(pos, order):
    return slate_pill('grownUpsPlaySettings', pos, 'playSettings.open',
                      [call(PLAY_SETTINGS, 'AccessPanel', 'Open')], order, scale=0.95, size=0.4)


def play_settings_panel():
    """Big, plain rows for a grown-up: each on/off choice as two pills, the chosen one bright,
    each level between a minus and a plus. Every choice is kept at once."""
    o = PLAY_SETTINGS_ORDER
    root = PLAY_SETTINGS

    def on(method, arg=None):
        return [call(root, 'AccessPanel', method, arg)]

    def row_y(key):
        return 2.45 - 0.8 * ROW_ORDER.index(key)

    rows = []
    def row_label(key):
        return node(key + 'Label', [-5.45, row_y(key)], [words('playSettings.' + key, 0.4, ROW_LABEL_BOX, INK, 'UI',
                                                               o + 2, align='left')])

    def sign_pill(name, pos, sign, on_click):
        return node(name, pos, [sprite('ui/pill_slate', 'UI', o + 2), button(on_click)],
                    [node('label', [0, 0.04], [text(sign, 1.5, WHITE, 'UI', o + 3, outline=0.07)])], scale=0.45)

    rows = []
    for index, key in enumerate(ON_OFF_ROWS):
        y = row_y(key)
        rows += [row_label(key),
                 pill(key + 'Off', [2.75, y], 'red', 'playSettings.off', on('TurnOff', index), o + 2, scale=0.62,
                      size=0.6),
                 pill(key + 'On', [4.75, y], 'green', 'playSettings.on', on('TurnOn', index), o + 2, scale=0.62,
                      size=0.6)]
    for index, key in enumerate(LEVEL_ROWS):
        y = row_y(key)
        rows += [row_label(key),
                 sign_pill(key + 'Down', [2.5, y], '-', on('StepDown', index)),
                 node(key + 'Value', [3.75, y], [words(None, 0.4, [1.5, 0.5], INK, 'UI', o + 2)]),
                 sign_pill(key + 'Up', [5.0, y], '+', on('StepUp', index))]
    panel = node('playSettingsPanel', [0, 0], children=[
        dim(o),
        node('frame', [0, 0], [sprite('ui/panel_grownups', 'UI', o + 1)], scale=[1.26, 1.2]),
        node('heading', [0, 3.4], [words('playSettings.heading', 0.6, [9, 0.75], INK, 'UI', o + 2)]),
        node('playSettingsClose', [5.75, 3.7], [sprite('ui/button_close', 'UI', o + 4), button(on('Close'))]),
    ] + rows, active=False)
    prefix = root + '/playSettingsPanel/'
    return node(root, comps=[{
        'type': 'AccessPanel', 'panel': root + '/playSettingsPanel',
        'onButtons': [prefix + key + 'On' for key in ON_OFF_ROWS],
        'offButtons': [prefix + key + 'Off' for key in ON_OFF_ROWS],
        'levels': [prefix + key + 'Value' for key in LEVEL_ROWS]}], children=[panel])


def grown_ups():
    """The grown-ups' panel, its play settings and its check, for a scene with the settings
    panel: add them after it, as the scene's last roots. The panel's own links need no second
    check."""
    return [grown_ups_panel(), play_settings_panel(), grown_up_check(trusted=GROWN_UPS + '/grownUpsPanel')]


def write_scene(path, name, nodes):
    with open(path, 'w') as out:
        json.dump({'name': name, 'nodes': nodes}, out, indent=1)
        out.write('\n')
