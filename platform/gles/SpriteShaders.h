#pragma once

// The sprite renderer's shaders. The page's script compiles the same programs while the game's
// code downloads (scripts/web-pack.mjs reads them from here), so every source is a raw string
// and every program a pair of them below.

namespace lg::platform {

inline constexpr const char* kShineVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aTexCoord;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aShine;
uniform vec4 uView; // camera centre x, y; 1 / half width, 1 / half height
out vec2 vTexCoord;
out vec4 vColor;
out vec2 vLocal;
out float vShine;
void main() {
    // Quads are four consecutive vertices: bottom-left, bottom-right, top-right, top-left.
    int corner = gl_VertexID % 4;
    vLocal = vec2(corner == 1 || corner == 2 ? 1.0 : 0.0, corner >= 2 ? 1.0 : 0.0);
    vTexCoord = aTexCoord;
    vColor = aColor;
    vShine = aShine;
    gl_Position = vec4((aPosition - uView.xy) * uView.zw, 0.0, 1.0);
}
)";

inline constexpr const char* kPlainVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aTexCoord;
layout(location = 2) in vec4 aColor;
uniform vec4 uView;
out vec2 vTexCoord;
out vec4 vColor;
void main() {
    vTexCoord = aTexCoord;
    // The tint, premultiplied once per vertex instead of once per pixel.
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
    gl_Position = vec4((aPosition - uView.xy) * uView.zw, 0.0, 1.0);
}
)";

// Most sprites: a texel times the tint, and nothing else per pixel.
inline constexpr const char* kPlainFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vTexCoord;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vTexCoord) * vColor; }
)";

// Text from a signed-distance atlas: the edge at one half, smoothed over about a pixel of the
// screen whatever the size the glyph is drawn at.
inline constexpr const char* kDistanceFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vTexCoord;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float distance = texture(uTexture, vTexCoord).a;
    float soft = max(fwidth(distance) * 0.7, 1.0 / 255.0);
    fragColor = vColor * smoothstep(0.5 - soft, 0.5 + soft, distance);
}
)";

inline constexpr const char* kShineFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vTexCoord;
in vec4 vColor;
in vec2 vLocal;
in float vShine;
out vec4 fragColor;
const float kBandHalfWidth = 0.12;
const float kBandStrength = 0.6;
void main() {
    vec4 color = texture(uTexture, vTexCoord) * vec4(vColor.rgb * vColor.a, vColor.a);
    if (vShine >= 0.0) {
        // The band centre runs from just before the bottom-left corner to just past the
        // top-right one; the highlight mixes towards white of the texel's own alpha.
        float centre = mix(-kBandHalfWidth, 1.0 + kBandHalfWidth, vShine);
        float across = (vLocal.x + vLocal.y) * 0.5;
        float band = 1.0 - smoothstep(0.0, kBandHalfWidth, abs(across - centre));
        color.rgb = mix(color.rgb, vec3(color.a), band * kBandStrength);
    }
    fragColor = color;
}
)";

struct SpriteProgramSources {
    const char* vertex;
    const char* fragment;
};

inline constexpr SpriteProgramSources kShineProgram{kShineVertexShader, kShineFragmentShader};
inline constexpr SpriteProgramSources kPlainProgram{kPlainVertexShader, kPlainFragmentShader};
inline constexpr SpriteProgramSources kDistanceProgram{kPlainVertexShader, kDistanceFragmentShader};

} // namespace lg::platform
