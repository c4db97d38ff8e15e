#version 300 es
// Indexed pass: writes palette index, remap code, tint and add count of one sprite
// pixel. Texel positions are computed in integers so every pixel is exact.
precision highp float;
precision highp int;
precision highp usampler2D;

uniform usampler2D uAtlas;
uniform usampler2D uRemap;
uniform int uScale;  // supersampling factor
uniform int uRows;   // native rows of the frame

flat in ivec4 vRect;
flat in ivec4 vSrc;
flat in ivec4 vP0;
flat in ivec4 vP1;
flat in ivec2 vP2;

layout(location = 0) out vec4 oCode;
layout(location = 1) out vec4 oFraction;

const int SHADOW = 2;
const float TEN_PHI = 16.18033988749895;

int sampleCoord(int p, int pos, int size, int srcSize) {
    return ((2 * p + 1 - 2 * uScale * pos) * srcSize) / (2 * uScale * size);
}

int atlasTexel(ivec2 at) {
    return int(texelFetch(uAtlas, at, 0).r);
}

void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    int transparent = vP0.x;
    int remapRow = vP0.y;
    int codeBase = vP0.z;
    bool rounds = vP0.w != 0;
    int palOffset = vP1.x;
    int palLimit = vP1.y;
    int opacity = vP1.z;
    int options = vP1.w;
    int flip = vP2.x;
    int mode = vP2.y;

    if (opacity < 255) {
        float x = float(p.x / uScale) + 0.5;
        float y = float(uRows - 1 - p.y / uScale) + 0.5;
        float noise = fract(tan(TEN_PHI * y) + 107.0 * x / 256.0);
        if (noise > float(opacity) / 255.0) discard;
    }

    int tx = sampleCoord(p.x, vRect.x, vRect.z, vSrc.z);
    int ty = sampleCoord(p.y, vRect.y, vRect.w, vSrc.w);
    if ((flip & 1) != 0) tx = vSrc.z - 1 - tx;
    if ((flip & 2) != 0) ty = vSrc.w - 1 - ty;
    ivec2 at = vSrc.xy + ivec2(tx, ty);

    int index;
    if (mode == SHADOW) {
        int count = 0;
        for (int d = -1; d <= 2; ++d)
            if (atlasTexel(at + ivec2(0, d)) != transparent) ++count;
        if (count == 0) discard;
        index = count;
    } else {
        index = atlasTexel(at);
        if (index == transparent) discard;
        if (index <= palLimit) index = min(max(index + palOffset, 0), palLimit);
        if ((options & 1) != 0 && !((options & 8) != 0 && index > 48))
            index = int(texelFetch(uRemap, ivec2(clamp(index, 0, 255), remapRow), 0).r);
    }

    ivec4 c = ivec4(0);
    if ((options & 16) != 0) {
        c.g = clamp(codeBase, 0, 255);
        c.b = clamp(index, 0, 255);
    } else if (rounds) {
        c.g = clamp(codeBase + index, 0, 255);
    } else if ((options & 4) != 0) {
        c.a = clamp(index, 0, 255);
    } else {
        c.r = clamp(index, 0, 255);
    }
    oCode = vec4(c) / 255.0;
    oFraction = vec4(0.0);
}
