# The decoration scene's layout as code: writes assets/scenes/Decor.json.
#   python3 tools/layouts/decor_layout.py assets/scenes/Decor.json
# Edit the layout here, regenerate, and commit both.
import sys

from scene_parts import (FULL_SCREEN, ads_manager, button, call, collider, grown_ups, music, node, settings_panel,
                         sprite, write_scene)

HIDDEN = [1, 1, 1, 0]
VARIANTS = 5
# Where the table stands; the plate arrives at (-0.21, -3.21) below it, the decorations
# around that. The button board takes the left edge, the settings gear the top-right corner.
TABLE = [0.6, 0.9]
# Decoration slots of the script: napkin, drink, sauce, salad.
DECORATIONS = [
    ('napkin', [-3.5, -4.2], 1),
    ('drink', [-3.4, -2.05], 2),
    ('sauce', [3.0, -4.15], 2),
    ('salad', [2.8, -2.6], 3),
]
# The board's round slots, top to bottom, with the button number each one sends.
BOARD_SLOTS = [('drink', 1, 2.5), ('napkin', 2, 0.9), ('salad', 3, -0.7), ('sauce', 4, -2.3)]
# Inside "replay", which grows to half scale: everything is drawn at twice its size.
STAR_PLACES = [[-3.0, 1.45], [0, 1.85], [3.0, 1.45]]
CONFETTI = [('red', 60), ('yellow', 80), ('blue', 100), ('green', 120), ('pink', 90)]
# The plate's photo for the fridge: the plate, the mat and the four decorations around it,
# 1.6 times as wide as high, as the fridge's magnets are.
PHOTO_CENTRE = [0.35, -1.95]
PHOTO_SIZE = [9.6, 6.0]


def on_decor(method, arg=None):
    return [call('Decor', 'Decor', method, arg)]


def round_button(name, pos, art, on_click, order=1, **kw):
    return node(name, pos, [sprite(art, 'UI', order), collider(1.6, 1.6), button(on_click)], **kw)


def table():
    variants = {kind: ['decor/%s_%d' % (kind, i) for i in range(1, VARIANTS + 1)]
                for kind in ('drink', 'napkin', 'salad', 'sauce')}
    # The salad starts on the decoration layer: its first variant is a bowl behind the plate.
    decorations = [node(kind, pos, [sprite('decor/%s_1' % kind, 'decorLayer', order, HIDDEN)])
                   for kind, pos, order in DECORATIONS]
    return node('Decor', TABLE, [{
        'type': 'Decor',
        'drinkSprites': variants['drink'], 'napkinSprites': variants['napkin'],
        'saladSprites': variants['salad'], 'sauceSprites': variants['sauce'],
        'decoratoinIngredients': [kind for kind, _, _ in DECORATIONS],
        'gridButtons': 'gridButtons', 'doneButton': 'done button', 'iconad': 'iconad'}],
        [node('mat', [-0.21, -3.3], [sprite('decor/mat', 'Default', 1)])] + decorations)


def stars():
    return node('stars', [TABLE[0] - 0.2, -1.7], [
        {'type': 'ParticleSystem', 'sprite': 'station/particle_star', 'duration': 0.2, 'looping': False,
         'burst': 24, 'rate': 0, 'lifetime': 1.3, 'speedMin': 3, 'speedMax': 6, 'direction': 90,
         'spread': 70, 'gravity': [0, -5], 'spin': 180, 'startSize': 0.6, 'endSize': 0.15,
         'startColor': [1, 0.95, 0.4, 1], 'endColor': [1, 0.6, 0.2, 0], 'shape': 'circle',
         'radius': 0.8, 'sortingLayer': 'UI', 'orderInLayer': 5},
        {'type': 'SoundSource', 'clip': 'stars'}])


def board():
    buttons = [round_button(kind + ' button', [0, y], 'decor/button_' + kind, on_decor('decorButtons', num))
               for kind, num, y in BOARD_SLOTS]
    return node('gridButtons', [0, 0], [sprite('decor/grid_panel', 'UI', 0),
                                        {'type': 'Anchor', 'edge': 'left', 'offset': [1.25, 0.3]}], buttons)


def done_button():
    # The pulse and the anchor sit on the corner node, so the press feedback of the button
    # does not fight the pulse.
    return node('done corner', [0, 0], [
        {'type': 'Anchor', 'edge': 'bottomRight', 'offset': [-1.25, 0.95]},
        {'type': 'ScaleBtnEffect'}],
        [round_button('done button', [0, 0], 'ui/button_done', on_decor('doneBtn'), active=False)])


def pop(delay):
    """A star that springs in after `delay` seconds and stays."""
    return {'type': 'Animator', 'loop': False,
            'scaleTimes': [0, delay, delay + 0.25, delay + 0.4], 'scales': [0, 0, 0, 0, 2.6, 2.6, 2, 2]}


def confetti(colour, direction):
    return node('confetti ' + colour, [0, 0.5], [
        {'type': 'ParticleSystem', 'sprite': 'ui/confetti_' + colour, 'playOnAwake': True, 'duration': 0.2,
         'looping': False, 'burst': 10, 'rate': 0, 'lifetime': 2.2, 'speedMin': 4, 'speedMax': 8,
         'direction': direction, 'spread': 50, 'gravity': [0, -6], 'spin': 360, 'startSize': 0.42,
         'endSize': 0.34, 'startColor': [1, 1, 1, 1], 'endColor': [1, 1, 1, 0], 'shape': 'point',
         'sortingLayer': 'UI', 'orderInLayer': 6}])


def reward():
    """Shown when "replay" has grown: the stars fill in, confetti flies and a voice praises."""
    filled = [node('star%d' % (i + 1), place, [sprite('ui/star_filled', 'UI', 5), pop(0.2 * i)], scale=0)
              for i, place in enumerate(STAR_PLACES)]
    return node('iconad', comps=[{'type': 'SoundSource', 'clip': 'voice_well_done', 'playOnAwake': True}],
                children=filled + [confetti(colour, direction) for colour, direction in CONFETTI], active=False)


def replay():
    empty = [node('star place%d' % (i + 1), place, [sprite('ui/star_empty', 'UI', 4)], scale=2)
             for i, place in enumerate(STAR_PLACES)]
    replay_button = node('replay wobble', [-2.1, -1.5], [{'type': 'ButtonEffect'}],
                         [round_button('replay button', [0, 0], 'ui/button_replay', on_decor('replayBtn'), 4)],
                         scale=2)
    home_button = round_button('home button', [2.1, -1.5], 'ui/button_home', on_decor('homeBtn'), 4, scale=2)
    return node('replay', [0, 1.9], None,
                [node('board', [0, 0], [sprite('ui/panel', 'UI', 3)])] + empty + [replay_button, home_button, reward()],
                scale=[0, 0])


def camera():
    """Done takes the plate's photo: the shutter clicks and a white flash fades over the screen."""
    return [node('plateCamera', PHOTO_CENTRE, [
                {'type': 'PlateCamera', 'flash': 'flash', 'size': PHOTO_SIZE, 'pixelWidth': 640},
                {'type': 'SoundSource', 'clip': 'shutter'}]),
            node('flash', [0, 0], [sprite(None, 'UI', 100, [1, 1, 1, 0], size=FULL_SCREEN)])]


def scene():
    return [node('backdrop', [0, 0], [sprite('decor/backdrop', 'Background', 0)], scale=1.1),
            ads_manager(), music(), table(), stars(), board(), done_button(), replay(), settings_panel()] + grown_ups() + camera()


if __name__ == '__main__':
    write_scene(sys.argv[1], 'Decor', scene())
