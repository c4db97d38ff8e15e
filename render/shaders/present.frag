#version 300 es
// Presentation of the resolved frame in the window: sharp, smooth or CRT.
precision highp float;
precision highp int;

uniform sampler2D uImage;
uniform vec2 uTexSize;
uniform vec2 uPixelScale;  // device pixels per image texel
uniform int uFilter;       // 0 sharp, 1 smooth, 2 crt
uniform float uSuper;      // supersampling factor: one game row is one scanline

in vec2 vUv;
out vec4 oColor;

// Square texels with a one-device-pixel blend at their borders.
vec4 sharpSample(vec2 t) {
    vec2 scale = max(uPixelScale, vec2(1.0));
    vec2 f = fract(t) - 0.5;
    vec2 r = 0.5 - 0.5 / scale;
    vec2 o = (f - clamp(f, -r, r)) * scale + 0.5;
    return texture(uImage, (floor(t) + o) / uTexSize);
}

void main() {
    vec2 t = vUv * uTexSize;
    if (uFilter == 1) {
        oColor = vec4(texture(uImage, vUv).rgb, 1.0);
        return;
    }
    vec3 c = sharpSample(t).rgb;
    if (uFilter == 2) {
        float scan = 0.72 + 0.28 * cos((fract(t.y / uSuper) - 0.5) * 6.28318530718);
        float mask = 0.93 + 0.07 * cos(gl_FragCoord.x * 2.0943951);
        c = c * scan * mask * 1.15;
    }
    oColor = vec4(c, 1.0);
}
