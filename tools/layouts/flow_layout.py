# The scenes around the cooking station as code: writes MainMenu.json, LoadingScene.json and
# Selection.json into the given folder.
#   python3 tools/layouts/flow_layout.py assets/scenes
# Edit the layout here, regenerate, and commit both.
import os
import sys

from scene_parts import (BROWN, WHITE, ads_manager, button, call, collider, dim, grown_up_check, grown_ups,
                         label, music, node, pill, settings_panel, sprite, words, write_scene)

# --- main menu --------------------------------------------------------------------------------

def round_button(name, art, edge, offset, calls):
    # The grown-ups' buttons: small, in the corners, with no effect to draw a child's eye.
    return node(name, comps=[{'type': 'Anchor', 'edge': edge, 'offset': offset},
                             sprite('menu/' + art, 'UI', 2), button(calls)])


# The privacy panel fills most of the screen so its words stay readable on a small phone
# (at 800x360 a unit is 36 px: the notice's lines are some 19 px high), and still fits a
# 4:3 screen's 13.3 units across.
PRIVACY_SCALE = 1.18
NOTICE_SIZE = 0.52


def consent_panel():
    return node('consentPanel', [0, -1.6], [sprite(None, 'UI', 22, [1, 0.93, 0.78, 1], size=[10.4, 1.3])], [
        node('question', [-2.75, 0], [words('consent.question', 0.46, [4.6, 1.2], BROWN, 'UI', 23)]),
        pill('consentYes', [1.2, 0], 'green', 'common.yes', [call('ConcentAndPolicy', 'ConcentAndPolicy', 'Accept')],
             23, scale=0.85, size=0.55),
        pill('consentNo', [3.85, 0], 'red', 'common.no', [call('ConcentAndPolicy', 'ConcentAndPolicy', 'Decline')],
             23, scale=0.85, size=0.55),
    ])


def privacy_panel():
    return node('privacyPanel', [0, 0], children=[
        dim(20),
        node('frame', [0, 0], [sprite('ui/panel', 'UI', 21)], scale=PRIVACY_SCALE),
        node('heading', [0, 3.1], [words('menu.privacyHeading', 0.75, [9, 0.9], [0.78, 0.3, 0.08, 1], 'UI', 22,
                                          outline=0.04)]),
        node('notice', [0, 1.05], [words('menu.privacyNotice', NOTICE_SIZE, [10.6, 3.1], BROWN, 'UI', 22)]),
        consent_panel(),
        pill('privacyWebPage', [-2.2, -3.0], 'blue', 'menu.webPage', [call('MainMenu', 'MainMenu', 'weblink')], 22,
             scale=1.0, size=0.5),
        pill('privacyOk', [2.2, -3.0], 'green', 'common.ok', [call('MainMenu', 'MainMenu', 'okBtn')], 22, scale=1.0),
    ], active=False)


def exit_dialog():
    popup = node('exitPopUp', [0, 0], children=[
        dim(40),
        node('frame', [0, 0], [sprite('ui/panel_small', 'UI', 41)]),
        node('question', [0, 0.75], [words('exit.question', 0.62, [6.2, 1.3], BROWN, 'UI', 42)]),
        pill('exitYes', [-1.6, -0.95], 'green', 'common.yes', [call('ExitDialog', 'ExitDialog', 'BtnYes')], 42),
        pill('exitNo', [1.6, -0.95], 'red', 'common.no', [call('ExitDialog', 'ExitDialog', 'BtnNo')], 42),
    ], active=False)
    return node('ExitDialog', comps=[{'type': 'ExitDialog', 'privacyPanel': 'privacyPanel'}], children=[popup])


def fridge_door():
    # The child's own gallery: big, low on the left, in a thumb's reach.
    return node('fridge', comps=[{'type': 'Anchor', 'edge': 'bottomLeft', 'offset': [1.6, 1.7]}], children=[
        node('fridgeButton', [0, 0], [sprite('menu/button_fridge', 'UI', 2),
                                      button([call('MainMenu', 'MainMenu', 'fridgeBtn')]),
                                      {'type': 'ButtonEffect'}])])


def main_menu():
    return [
        ads_manager(),
        music(),
        node('backdrop', [0, 0], [sprite('menu/backdrop', 'Background', 0)], scale=1.1),
        node('title', [0, 1.75], [sprite('menu/title', 'Default', 1)], scale=0.8),
        node('play', [0, -2.55], [sprite('menu/button_play', 'UI', 2),
                                  button([call('MainMenu', 'MainMenu', 'play')]),
                                  {'type': 'ScaleBtnEffect'}]),
        # The banner hides while the privacy notice is up.
        round_button('privacybtn', 'button_privacy', 'topLeft', [1.1, -1.1],
                     [call('MainMenu', 'MainMenu', 'privacyBtn'),
                      call('ConcentAndPolicy', 'ConcentAndPolicy', 'ShowPrivacy')]),
        fridge_door(),
        round_button('rate', 'button_rate', 'topRight', [-1.1, -1.1], [call('MainMenu', 'MainMenu', 'rate')]),
        # Below the rate button: on a 4:3 screen the banner along the top would cover it.
        round_button('web', 'button_web', 'topRight', [-1.1, -2.8], [call('MainMenu', 'MainMenu', 'weblink')]),
        node('MainMenu', comps=[{'type': 'MainMenu', 'privacyBtnCheck': 'privacyPanel',
                                 'exitPopUp': 'exitPopUp'}]),
        node('ConcentAndPolicy', comps=[{'type': 'ConcentAndPolicy', 'consentPanel': 'consentPanel',
                                         'privacyPanel': 'privacyPanel'}]),
        privacy_panel(),
        exit_dialog(),
        # Last, so it is drawn and takes presses above every panel of the menu.
        grown_up_check(),
    ]

# --- loading screen -----------------------------------------------------------------------------


def steam(name, pos, delay):
    # Rises and fades, then starts again; the delay staggers the two puffs.
    x, y = pos
    return node(name, pos, [sprite('loading/steam', 'Default', 3, [1, 1, 1, 0]), {
        'type': 'Animator', 'loop': True,
        'positionTimes': [0, delay, delay + 1.6], 'positions': [x, y, x, y, x + 0.2, y + 1.3],
        'colorTimes': [0, delay, delay + 0.4, delay + 1.6],
        'colors': [1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0.85, 1, 1, 1, 0],
        'scaleTimes': [0, delay, delay + 1.6], 'scales': [0.7, 0.7, 0.7, 0.7, 1.1, 1.1]}], scale=0.7)


def loading_display(name, with_ad_tag):
    dots = [node('dot%d' % (i + 1), [-0.8 + 0.8 * i, -4.1], [sprite('loading/dot', 'UI', 5),
                                                              {'type': 'BlinkEffect'}]) for i in range(3)]
    cooking = node('cooking', [0, 0], children=[
        node('heading', [0, -3.05], [words('loading.grill', 0.75, [12, 0.9], WHITE, 'UI', 4, outline=0.08)]),
        node('pan', [0.5, -1.2], [sprite('loading/pan', 'Default', 2)]),
        node('sizzle', [0.1, -0.45], [sprite('loading/sizzle', 'Default', 4), {
            'type': 'Animator', 'loop': True, 'scaleTimes': [0, 0.25, 0.5], 'scales': [1, 1, 1.15, 0.85, 1, 1]}]),
        steam('steam1', [-0.6, 0.1], 0),
        steam('steam2', [0.9, 0.2], 0.8),
        node('fork', [-4.3, 0.1], [sprite('loading/fork', 'Default', 5), {'type': 'LoopRotate'}]),
    ])
    # On the way to the decoration the cooked plate comes along and is shown here instead.
    plating = node('plating', [0, 0], children=[
        node('decorHeading', [0, -3.05], [words('loading.decorate', 0.75, [12, 0.9], WHITE, 'UI', 4, outline=0.08)]),
    ], active=False)
    parts = [cooking, plating, node('platePlace', [0, -0.8])] + dots
    if with_ad_tag:
        parts.append(node('adTag', comps=[{'type': 'Anchor', 'edge': 'topLeft', 'offset': [1.2, -0.9]},
                                          sprite('loading/ad_tag', 'UI', 6)]))
    showcase = {'type': 'PlateShowcase', 'cookingLook': name + '/cooking', 'platingLook': name + '/plating',
                'platePlace': name + '/platePlace'}
    return node(name, [0, 0], [showcase], children=parts, active=False)


def loading_scene():
    return [
        ads_manager(),
        music(),
        node('backdrop', [0, 0], [sprite('loading/backdrop', 'Background', 0)], scale=1.1),
        node('LoadingScene', comps=[{'type': 'LoadingScene', 'laodingAd': 'loadingAd', 'loading': 'loadingPlain'}]),
        loading_display('loadingPlain', False),
        loading_display('loadingAd', True),
    ]

# --- dish selection -----------------------------------------------------------------------------


CARD_GAP = 5.2
# In the order the cooking station numbers them: (card art, object name, lock icon name).
DISHES = [('drumstick', 'Drumsticks', None), ('kebab', 'Kebab', None), ('corn', 'Corn', None),
          ('fish', 'Fish', 'adShownOne'), ('lamb_chop', 'LambChops', 'adShownTwo'),
          ('sausage', 'Sausage', 'adShownthree')]


def dish_card(index):
    art, name, lock = DISHES[index]
    card = node(name, [CARD_GAP * index, 0], [
        sprite('selection/card_' + art, 'Default', 5),
        button([call('dishes', 'SelectionScene', 'selButtons', index + 1)], interactable=lock is None),
        {'type': 'ShineEffect', 'enabled': False, 'speed': 0.9, 'interval': 1.6}], scale=0.5)
    if lock:
        card['children'] = [node(lock, [0, -0.2], [
            sprite('selection/lock', 'Default', 7),
            button([call('SelectionController', 'SelectionController', 'ShowVideoAdPanel')]),
            {'type': 'ScaleBtnEffect'}])]
    return card


def dish_list():
    # On a wide screen the cards stand further apart, so that none is cut at the edge.
    dishes = node('dishes', [0, 0], [{'type': 'SelectionScene', 'scrollbar': 'dishScroll'},
                                     {'type': 'CarouselSpacing', 'gap': CARD_GAP, 'cardScale': 0.5,
                                      'scrollView': 'dishList'}],
                  [dish_card(i) for i in range(len(DISHES))])
    # The scroll bar is not drawn: the cards themselves show where the list is.
    bar = node('dishScroll', [0, -4.4], [{'type': 'ScrollBar', 'length': 6}])
    view = node('dishList', [0, -0.45], [{
        'type': 'ScrollView', 'viewport': [40, 6.4], 'content': 'dishes', 'scrollBar': 'dishScroll',
        'horizontal': True, 'inertia': False}], [dishes])
    return [view, bar]


def video_ad_panel():
    # Watch and close are a child's targets: 1.6 units and more, about 70 dp on a phone.
    return node('videoAdPanel', [0, 0], children=[
        dim(40),
        node('frame', [0, -0.1], [sprite('ui/panel_small', 'UI', 41)], scale=[1.2, 1.3]),
        node('tv', [0, 1.75], [sprite('selection/video_ad', 'UI', 42)], scale=0.8),
        node('offer', [0, 0.3], [words('selection.videoOffer', 0.42, [7.4, 1.2], BROWN, 'UI', 42)]),
        node('watchVideo', [0, -1.45], [
            sprite('ui/button_watch', 'UI', 42),
            button([call('SelectionController', 'SelectionController', 'ShowVideoAd')])],
            [node('label', [0.45, 0.08], [words('selection.watch', 0.62, [2.4, 1.0], WHITE, 'UI', 43, outline=0.07)])]),
        node('closeVideoPanel', [3.85, 2.5], [sprite('ui/button_close', 'UI', 43),
                                              button([call('SelectionController', 'SelectionController',
                                                           'CloseVideoAdPanel')])], scale=1.85),
    ], active=False)


def no_internet_panel():
    return node('noInternetPanel', [0, 0], children=[
        dim(50),
        node('frame', [0, 0], [sprite('ui/panel_small', 'UI', 51)]),
        node('cloud', [0, 0.75], [sprite('selection/no_internet', 'UI', 52)]),
        node('notice', [0, -1.15], [words('selection.noVideo', 0.42, [6.2, 1.2], BROWN, 'UI', 52)]),
    ], active=False)


# The arrows stand in the gaps between the middle card and its neighbours, so on no screen
# shape do they lie on a card.
ARROW_X = 2.85


def arrow(name, art, x):
    # The size is on the holder: the effect sets the arrow's own scale.
    return node(name + ' place', [x, -0.45], children=[
        node(name, [0, 0], [sprite('selection/' + art, 'Default', 8), {'type': 'ArrowEffect'}])], scale=0.8)


def selection_scene():
    return [
        ads_manager(),
        music(),
        node('button_press', comps=[{'type': 'SoundSource', 'clip': 'button'}]),
        node('backdrop', [0, 0], [sprite('selection/backdrop', 'Background', 0)], scale=1.1),
        node('heading', [0, 2.85], [words('selection.heading', 0.85, [12, 1.1], WHITE, 'UI', 1, outline=0.09)]),
    ] + dish_list() + [
        arrow('arrowLeft', 'arrow_left', -ARROW_X),
        arrow('arrowRight', 'arrow_right', ARROW_X),
        node('SelectionController', comps=[{
            'type': 'SelectionController', 'videoAdPanel': 'videoAdPanel', 'noInternetPanel': 'noInternetPanel',
            'locksIcons': [lock for _, _, lock in DISHES if lock]}]),
        video_ad_panel(),
        no_internet_panel(),
        settings_panel(),
    ] + grown_ups()


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else 'assets/scenes'
    write_scene(os.path.join(folder, 'MainMenu.json'), 'MainMenu', main_menu())
    write_scene(os.path.join(folder, 'LoadingScene.json'), 'LoadingScene', loading_scene())
    write_scene(os.path.join(folder, 'Selection.json'), 'Selection', selection_scene())


if __name__ == '__main__':
    main()
