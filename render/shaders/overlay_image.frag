#version 300 es
// A premultiplied picture over the whole window (the loading screen).
precision mediump float;

uniform sampler2D uImage;

in vec2 vUv;
out vec4 oColor;

void main() {
    oColor = texture(uImage, vUv);
}
