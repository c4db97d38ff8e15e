#version 300 es
// Resolve: turns the code image into colours through remaps, tints and the palette.
precision highp float;
precision highp int;
precision highp usampler2D;

uniform sampler2D uCode;
uniform sampler2D uPalette;
uniform usampler2D uRemap;
uniform int uPlain;  // frame option 1: no remaps and no tints

out vec4 oColor;

int remap(int row, int index) {
    return int(texelFetch(uRemap, ivec2(clamp(index, 0, 255), row), 0).r);
}

void main() {
    ivec4 c = ivec4(round(texelFetch(uCode, ivec2(gl_FragCoord.xy), 0) * 255.0));
    int tint = c.b;
    // The add count can push the index far past the palette; every look-up clamps.
    int idx = c.r + 60 * c.a;
    if (uPlain == 0) {
        int row = c.g % 19;
        int rounds = c.g / 19;
        if (tint > 0 && rounds != 12) {
            idx = tint;
        } else if (tint >= 96) {
            idx = tint;
            rounds = 0;
        } else if (tint > 0) {
            int behind = 1 + clamp(remap(4, idx) - 168, 0, 7) * 2;
            idx = (tint & 240) + ((tint & 15) * 3 + behind * 2) / 5;
        }
        for (int i = 0; i < rounds; ++i) idx = remap(row, idx);
    }
    oColor = vec4(texelFetch(uPalette, ivec2(clamp(idx, 0, 255), 0), 0).rgb, 1.0);
}
