# The fridge scene's layout as code: writes assets/scenes/Fridge.json.
#   python3 tools/layouts/gallery_layout.py assets/scenes/Fridge.json
# Edit the layout here, regenerate, and commit both.
import sys

from scene_parts import (FULL_SCREEN, ads_manager, button, call, collider, music, node, sprite,
                         write_scene)

HIDDEN = [1, 1, 1, 0]
# Four magnets a row, three rows, newest photo top left. Photos are 1.6 times as wide as high.
# The door is 12.6 units wide, so a 4:3 screen (13.3) shows all of it with its handle.
COLUMNS = [-3.975, -1.325, 1.325, 3.975]
# Low enough that the home button in the corner of a 4:3 screen stays clear of the top row.
ROWS = [1.85, -0.45, -2.75]
PHOTO = [2.2, 1.375]
BORDER = 0.14
BIG_BORDER = 0.3
BIG_PHOTO = [8.8, 5.5]
BIG_PLACE = [0, -0.2]
# A little tilt each, so the door looks hung by hand.
TILTS = [-4, 3, -2, 5, 2, -5, 4, -3, -5, 2, -2, 4]


def on_fridge(method, arg=None):
    return [call('Fridge', 'Fridge', method, arg)]


def frame(size, layer, order, border=BORDER):
    return node('frame', [0, 0], [sprite('gallery/photo_frame', layer, order,
                                         size=[size[0] + 2 * border, size[1] + 2 * border])])


def magnet(index, pos):
    width, height = PHOTO
    return node('magnet%d' % (index + 1), pos, [
        sprite(None, 'Default', 2, HIDDEN, size=PHOTO),
        collider(width + 2 * BORDER, height + 2 * BORDER),
        button(on_fridge('showPhoto', index))], [
        frame(PHOTO, 'Default', 1),
        node('pin', [0, height / 2 + 0.05], [sprite('gallery/magnet', 'Default', 3)]),
    ], rotation=TILTS[index], active=False)


def big_view():
    # The dim takes every press behind the photo; a tap anywhere puts the photo back.
    dim = node('dim', [0, 0], [sprite(None, 'UI', 20, [0.12, 0.07, 0.03, 0.6], size=FULL_SCREEN),
                               collider(*FULL_SCREEN), button(on_fridge('closePhoto'))])
    photo = node('bigPhoto', BIG_PLACE, [sprite(None, 'UI', 22, HIDDEN, size=BIG_PHOTO)],
                 [frame(BIG_PHOTO, 'UI', 21, BIG_BORDER)])
    return node('bigView', [0, 0], children=[dim, photo], active=False)


def close_corner():
    # The corner stays active, so its anchor has pinned it before the button first shows.
    return node('closeCorner', comps=[{'type': 'Anchor', 'edge': 'topRight', 'offset': [-1.25, -1.25]}],
                children=[node('closeButton', [0, 0], [sprite('ui/button_close', 'UI', 23),
                                                       button(on_fridge('closePhoto'))], scale=1.15, active=False)])


def scene():
    places = [[x, y] for y in ROWS for x in COLUMNS]
    magnets = [magnet(i, pos) for i, pos in enumerate(places)]
    home = node('homeCorner', comps=[{'type': 'Anchor', 'edge': 'topLeft', 'offset': [1.25, -1.25]}],
                children=[node('homeButton', [0, 0], [sprite('ui/button_home', 'UI', 2),
                                                      button(on_fridge('homeBtn'))], scale=1.15)])
    return [
        ads_manager(),
        music(),
        node('backdrop', [0, 0], [sprite('gallery/fridge_door', 'Background', 0)], scale=1.1),
        node('door', [0, 0], children=magnets),
        node('Fridge', comps=[{'type': 'Fridge', 'magnets': ['magnet%d' % (i + 1) for i in range(len(places))],
                               'magnetPhotoSize': PHOTO, 'bigView': 'bigView', 'bigPhoto': 'bigPhoto',
                               'bigPhotoSize': BIG_PHOTO, 'closeButton': 'closeButton'}]),
        home,
        big_view(),
        close_corner(),
    ]


if __name__ == '__main__':
    write_scene(sys.argv[1], 'Fridge', scene())
