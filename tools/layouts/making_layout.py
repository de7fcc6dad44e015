# The cooking station's layout as code: writes assets/scenes/Making.json.
#   python3 tools/layouts/making_layout.py assets/scenes/Making.json
# Edit the layout here, regenerate, and commit both.
import json, sys

from scene_parts import grown_ups, music, settings_panel

S = {  # sprite names
 'backdrop':'station/backdrop','table':'station/table',
 'bowl':'station/bowl_back','bowl_front':'station/bowl_front','sauce':'station/sauce_layer',
 'tray':'station/tray','bottle':'station/sauce_bottle','cover':'station/sauce_cover',
 'pepper':'station/pepper_shaker','pepper_open':'station/pepper_shaker_open','salt':'station/salt_shaker','salt_open':'station/salt_shaker_open',
 'crusher':'station/crusher','cheese':'station/cheese_block','matchbox':'station/match_box','match':'station/match',
 'match_flame':'station/match_flame','match_flame2':'station/match_flame_2','fire_glow':'station/fire_layer',
 'net':'station/net','grill0':'station/grill_round_back','grill1':'station/grill_rect_back','grill2':'station/grill_table_back',
 'grill0_front':'station/grill_round_grate','grill1_front':'station/grill_rect_grate','grill2_front':'station/grill_table_grate',
 'embers0':'station/embers_round','embers1':'station/embers_rect','embers2':'station/embers_table',
 'plate':'station/onion_plate','clock':'station/clock','hand':'station/clock_hand',
 'pointer':'station/pointer','glove':'station/glove','hint_dot':'station/hint_dot','next':'station/button_next','home':'station/button_home',
 'sparkle':'station/particle_sparkle','star':'station/particle_star','hit':'station/particle_hit','smoke':'station/particle_smoke',
 'drop':'station/sauce_drop','grain_pepper':'station/pepper_grain','grain_salt':'station/salt_grain','crumb':'station/cheese_crumb',
}
FLAMES = ['station/flame_1','station/flame_2','station/flame_3','station/flame_4','station/flame_2']
# Where the tools wait before they slide in: beyond the edge of the widest screen (21:9 shows
# 11.7 units each side of the middle), with room for the widest of them.
OFF = 14
ONIONS = ['station/onion_ring','station/onion_half','station/onion_chunk']
DISHES = ['drumstick','kebab','corn','fish','lamb_chop','sausage']
CLIPS = {'v1':'voice_great','v2':'voice_yummy','v3':'voice_well_done','v4':'voice_super',
         'salt':'shake','tick':'clock_tick','stars':'stars'}
RANDOM_CLIPS = ['pop1','pop2','pop3','pop4','pop5','pop6','pop7','pop8','pop9']

def sprite(name, layer='Default', order=0, color=None, **kw):
    c = {'type':'SpriteRenderer','sprite':S[name] if name in S else name,'sortingLayer':layer,'orderInLayer':order}
    if color is not None: c['color'] = color
    c.update(kw); return c
def collider(w, h, cx=0, cy=0): return {'type':'BoxCollider','size':[w,h],'center':[cx,cy]}
# A dragged item's collider for one of its stages: off until that stage's controller comes.
def stage_collider(w, h): return dict(collider(w, h), enabled=False)
def node(name, pos=None, comps=None, children=None, **kw):
    n = {'name':name}
    if pos is not None: n['position'] = pos
    n.update(kw)
    if comps: n['components'] = comps
    if children: n['children'] = children
    return n
def sound(name, clip, loop=False, volume=1.0):
    return node(name, comps=[{'type':'SoundSource','clip':clip,'loop':loop,'volume':volume}])
def burst(name, pos, spr, count, colors, speed=(2,4), life=0.7, size=(0.35,0.05), gravity=(0,-2), spread=180, direction=90, layer='UI', order=5, shape='point', radius=0.5, **kw):
    ps = {'type':'ParticleSystem','sprite':S.get(spr,spr),'duration':0.2,'looping':False,'burst':count,'rate':0,
          'lifetime':life,'speedMin':speed[0],'speedMax':speed[1],'direction':direction,'spread':spread,
          'gravity':list(gravity),'spin':180,'startSize':size[0],'endSize':size[1],'startColor':colors[0],'endColor':colors[1],
          'shape':shape,'radius':radius,'sortingLayer':layer,'orderInLayer':order}
    ps.update(kw)
    return node(name, pos, [ps])
def stream(name, pos, spr, rate, colors, direction, speed, life, size, gravity, spread=20, layer='dragLayer', order=8, **kw):
    ps = {'type':'ParticleSystem','sprite':S.get(spr,spr),'duration':1,'looping':True,'burst':0,'rate':rate,
          'lifetime':life,'speedMin':speed[0],'speedMax':speed[1],'direction':direction,'spread':spread,
          'gravity':list(gravity),'spin':90,'startSize':size[0],'endSize':size[1],'startColor':colors[0],'endColor':colors[1],
          'sortingLayer':layer,'orderInLayer':order}
    ps.update(kw)
    return node(name, pos, [ps])
TAP = {'type':'Animator','loop':True,'scaleTimes':[0,0.35,0.7,1.2],'scales':[1,1,0.8,0.8,1,1,1,1],
       'rotationTimes':[0,0.35,0.7,1.2],'rotations':[0,-8,0,0]}
def pointer(name, pos, rot=0):
    return node(name, pos, [sprite('pointer','pointerLayer',0,[1,1,1,0]), dict(TAP)], rotation=rot)
# The hand that shows the way: it carries a faint copy of the item (built under 'hint ghost')
# to its target and leaves a trail of dots. Sprites only, so no press lands on them.
HINT_DOTS = 9
def path_hint():
    dots = [node(f'hint dot{k+1}', [0,0], [sprite('hint_dot','pointerLayer',-30,[1,1,1,0])], scale=1.1) for k in range(HINT_DOTS)]
    hand = node('hint hand', [0,0], [sprite('glove','pointerLayer',10,[1,1,1,0])], rotation=20)
    return node('path hint', [0,0], [{'type':'PathHint','hand':'hint hand','ghost':'hint ghost',
        'dots':[f'hint dot{k+1}' for k in range(HINT_DOTS)]}], [node('hint ghost', [0,0])] + dots + [hand])

# The glove that rubs over the piece and presses the next button for a child who waits.
def gesture_hint():
    glove = node('gesture glove', [0,0], [sprite('glove','pointerLayer',10,[1,1,1,0])])
    return node('gesture hint', [0,0], [{'type':'GestureHint','glove':'gesture glove'}], [glove])

# --- pieces -----------------------------------------------------------------------
PIECE_COLLIDERS = 4  # one per landing: bowl, rubbing, grill, plate
def piece(name, pos):
    raw = DISHES[0]
    comps = [sprite(f'dishes/{raw}_raw','Default',4)] + [stage_collider(1.2,0.8) for _ in range(PIECE_COLLIDERS)]
    roasted = node('roasted', comps=[sprite(f'dishes/{raw}_roasted','Default',6,[1,1,1,0])])
    coating = node('coating', comps=[sprite(f'dishes/{raw}_coated','Default',5,[1,1,1,0])], children=[roasted])
    return node(name, pos, comps, [coating], tag='BBQPieces')

# --- grills -----------------------------------------------------------------------
NET_SLOTS = [[0.19,0.59],[0.23,1.27],[0.27,1.5]]
OPENING = [-3.3, -2.25]  # where every grill's cooking opening sits on the screen
def grill(i):
    g = NET_SLOTS[i]
    pos = [OPENING[0]-g[0], OPENING[1]-g[1]]
    art = ['round','rect','table'][i]
    flames = [node(f'flame{k+1}', [-1.4+k*0.7, 0], [sprite(FLAMES[k],'Default',4)], scale=0) for k in range(5)]
    ghost = [1,1,1,0.3]
    kids = [
        node('grill back', g, [sprite(f'grill{i}','Default',1)]),
        node('fired', g, [sprite(f'embers{i}','Default',2,[1,1,1,0])]),
        node('fire layer', [g[0], g[1]-0.3], [sprite('fire_glow','Default',3)], flames, scale=[0,0,1]),
        node('grill grate', g, [sprite(f'grill{i}_front','Default',5)]),
        node('net', [g[0]+5.3, g[1]+0.6], [sprite('net','Default',7), stage_collider(3.6,1.4)], scale=0),
        node('piece1b', [g[0]-0.7, g[1]+0.1], [sprite(f'dishes/{DISHES[0]}_raw','Default',6,ghost)]),
        node('piece2b', [g[0]+0.75, g[1]+0.1], [sprite(f'dishes/{DISHES[0]}_raw','Default',6,ghost)]),
    ]
    if i == 1:
        kids.append(node('grill smoke', [g[0]+1.6, g[1]+1.2], [{'type':'ParticleSystem','sprite':S['smoke'],'duration':1,
            'looping':True,'playOnAwake':False,'rate':3,'lifetime':2.5,'speedMin':0.4,'speedMax':0.8,'direction':90,'spread':15,
            'startSize':0.5,'endSize':1.2,'startColor':[1,1,1,0.5],'endColor':[1,1,1,0],'sortingLayer':'decorLayer','orderInLayer':0}]))
    return node(f'grill{i+1}', pos, None, kids, active=False, scale=[0,0,1])

# --- onion plate ------------------------------------------------------------------
ONION_HOME = [[-1.0,0.15],[-0.6,0.35],[-0.2,0.5],[0.2,0.5],[0.6,0.35],[1.0,0.15],[-0.75,-0.1],[-0.25,0.1],[0.25,0.1],[0.75,-0.1],[0,-0.2]]
def onion_plate():
    onions = [node(f'onion{k+1}', ONION_HOME[k], [sprite(ONIONS[k%3],'dragLayer',5)], rotation=(k*37)%90-45) for k in range(11)]
    markers = [node('piece1c', [-0.55, 0.2]), node('piece2c', [0.55, 0.2])]
    return node('onionPlate', [OFF,-2.72], [sprite('plate','Default',2), stage_collider(3.0,1.4)], onions + markers)

def scene():
    hits = [burst(f'hit{k+1}', p, 'star', 8, [[1,0.95,0.5,1],[1,0.6,0.2,0]], speed=(2,4), life=0.6, size=(0.35,0.08))
            for k, p in enumerate([[-4.6,-1.4],[-1.9,-1.4],[-4.6,-3.4],[-1.9,-3.4]])]
    tasks = [burst('task1', [-3.2,-1.2], 'sparkle', 16, [[1,1,0.7,1],[1,0.8,0.3,0]], speed=(2.5,5), life=0.9, size=(0.5,0.1), gravity=(0,-1)),
             burst('task2', [3.3,-1.2], 'sparkle', 16, [[1,1,0.7,1],[1,0.8,0.3,0]], speed=(2.5,5), life=0.9, size=(0.5,0.1), gravity=(0,-1))]
    sounds = [sound(f'v{k}', CLIPS[f'v{k}']) for k in range(1,5)]
    sounds += [sound(f'random{k+1}', RANDOM_CLIPS[k], volume=0.8) for k in range(9)]
    sounds += [sound('saltsound', CLIPS['salt'], loop=True), sound('clock_ticking', CLIPS['tick'], loop=True)]
    sounds += [sound('slide home', 'slide_home', volume=0.8)]
    stars = burst('stars', [2.75,-1.6], 'star', 30, [[1,0.9,0.3,1],[1,0.5,0.2,0]], speed=(3,6), life=1.4, size=(0.6,0.15), gravity=(0,-3))
    stars['components'].append({'type':'SoundSource','clip':CLIPS['stars']})
    making = {'type':'Making',
        'objects':['bowl','tray','sauce bottle','blackpepper','salt','crusher','cheese','matchbox','stick','onionPlate',None,'clock','next button'],
        'drumSticks':['piece1','piece2'],
        'grills':['grill1','grill2','grill3'],
        'BBQSprites':[f'dishes/{d}_{k}' for d in DISHES for k in ('raw','coated','roasted')],
        'SaltnPepper':[S['salt_open'], S['pepper_open']]}
    nodes = [
        node('backdrop', [0,0], [sprite('backdrop','Background',0)], scale=1.1),
        node('table', [0,-2.75], [sprite('table','Background',1)], scale=[1.1,1]),
        node('AdsManager', comps=[{'type':'MobAdsNetwork'}]),
        node('Making', comps=[making]),
        grill(0), grill(1), grill(2),
        node('bowl', [-OFF,-2.72], [sprite('bowl','Default',1)], [
            node('bowl glint', [0.95,0.5], [sprite('sparkle','Default',9,[1,1,1,0.5])], scale=0.35),
            node('sauce layer', [0,0.55], [sprite('sauce','Default',2)], scale=0),
            node('piece1a', [-0.3,0.55]), node('piece2a', [0.28,0.6]),
            node('bowl front', [0,0], [sprite('bowl_front','Default',8)]),
            node('bowl shine', [-0.9,0.35], [sprite('sparkle','Default',9,[1,1,1,0.7])], scale=0.5),
        ]),
        node('tray', [OFF,-3.21], [sprite('tray','Default',1)], [piece('piece1',[-0.62,0.3]), piece('piece2',[0.62,0.3])]),
        node('sauce bottle', [OFF,-2.72], [sprite('bottle','Default',3), stage_collider(1.0,2.2)], [
            node('saucecover', [0,1.15], [sprite('cover','Default',4),
                {'type':'Button','enabled':False,'onClick':[{'target':'Making','component':'Making','method':'tapCover'}]}])]),
        node('blackpepper', [OFF,-2.72], [sprite('pepper','Default',3), stage_collider(0.9,1.6)], [
            stream('pepper grains', [0,0.75], 'grain_pepper', 40, [[0.25,0.2,0.18,1],[0.25,0.2,0.18,0]], 90, (1.5,2.5), 0.8, (0.12,0.08), (0,-6), looping=True)]),
        node('salt', [OFF,-2.72], [sprite('salt','Default',3), stage_collider(0.9,1.6)], [
            stream('salt grains', [0,0.75], 'grain_salt', 40, [[1,1,1,1],[1,1,1,0]], 90, (1.5,2.5), 0.8, (0.12,0.08), (0,-6), looping=True)]),
        node('crusher', [-12,10], [sprite('crusher','Default',2)]),
        node('cheese', [-2.95,1.7], [sprite('cheese','Default',3), stage_collider(1.1,1.1), stage_collider(1.1,1.1)], scale=[0,0,1]),
        stream('cheesepar', [-3.25,0.75], 'crumb', 30, [[1,0.85,0.3,1],[1,0.8,0.3,0.6]], 270, (0.5,1.5), 1.0, (0.14,0.1), (0,-5), spread=30, layer='dragLayer', order=9, shape='box', boxSize=[0.8,0.1]),
        stream('saucepar', [-1.75,-0.25], 'drop', 35, [[0.75,0.15,0.08,1],[0.6,0.1,0.05,1]], 215, (1.5,2.5), 0.7, (0.22,0.14), (0,-5), spread=10),
        node('matchbox', [10,-10], [sprite('matchbox','Default',2)]),
        node('stick', [OFF,-3.73], [sprite('match','Default',3), stage_collider(0.5,2.0), stage_collider(0.5,2.0)], [
            node('match flame', [0,0.78], [sprite('match_flame','Default',4),
                {'type':'Animator','enabled':False,'loop':True,'frameTimes':[0,0.12,0.24],'frames':[S['match_flame'],S['match_flame2'],S['match_flame']],
                 'rotationTimes':[0,0.1,0.2,0.3],'rotations':[0,6,-6,0]}], scale=0)]),
        onion_plate(),
        node('clock', [0.6,7], [sprite('clock','UI',0)], [node('hand', [0,0], [sprite('hand','UI',1)])]),
        pointer('pointer', [3.9,-2.2], 20), pointer('pointer2', [3.9,-0.9], 20), pointer('pointer3', [-2.6,-1.9], 20),
        pointer('pointer4', [3.8,-1.9], 20), pointer('pointer5', [-3.2,-1.3], 0), pointer('pointer6', [4.9,-2.0], 20),
        path_hint(),
        gesture_hint(),
        *hits, *tasks, stars,
        node('next button', [0,0], [sprite('next','UI',2), collider(1.6,1.6),
            {'type':'Button','onPress':[{'target':'Making','component':'Making','method':'nextButtonDown'}],
             'onRelease':[{'target':'Making','component':'Making','method':'nextButtonUp'}]},
            {'type':'Anchor','edge':'right','offset':[-1.3,-0.6]}], active=False),
        node('home button', [0,0], [sprite('home','UI',2), collider(1.3,1.3),
            {'type':'Button','onClick':[{'target':'Making','component':'Making','method':'homeBtn'}]},
            {'type':'Anchor','edge':'topLeft','offset':[0.95,-0.95]}]),
        *sounds,
        music(),
        settings_panel(),
        *grown_ups(),
    ]
    return {'name':'Making','nodes':nodes}

json.dump(scene(), open(sys.argv[1],'w'), indent=1)
