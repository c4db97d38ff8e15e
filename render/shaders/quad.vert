#version 300 es
// One sprite quad of the indexed pass; everything but the corner is the same on all
// four vertices and reaches the fragment stage unchanged.
precision highp float;
precision highp int;

uniform vec2 uFrameSize;  // native columns and rows of the frame

layout(location = 0) in vec2 aPos;  // corner in native frame units
layout(location = 1) in ivec4 aRect;
layout(location = 2) in ivec4 aSrc;
layout(location = 3) in ivec4 aP0;
layout(location = 4) in ivec4 aP1;
layout(location = 5) in ivec2 aP2;

flat out ivec4 vRect;  // x, y, w, h in native frame units
flat out ivec4 vSrc;   // atlas x, y of the sampled rectangle, its width and height
flat out ivec4 vP0;    // transparent, remap row, code base, rounds
flat out ivec4 vP1;    // palette offset, palette limit, opacity, options
flat out ivec2 vP2;    // flip, mode

void main() {
    vRect = aRect;
    vSrc = aSrc;
    vP0 = aP0;
    vP1 = aP1;
    vP2 = aP2;
    // Native row 0 is image row 0, so the image reads back top first.
    gl_Position = vec4(aPos / uFrameSize * 2.0 - 1.0, 0.0, 1.0);
}
