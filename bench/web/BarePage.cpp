// The yardstick for the browser program's start-up: a page whose WebAssembly module, built with
// the same toolchain and flags, shows one text, nothing else.

#include <emscripten.h>

// clang-format off
EM_JS(void, bare_show, (), {
    const text = document.createElement('p');
    text.textContent = 'Ohmira';
    document.body.appendChild(text);
});
// clang-format on

int main() {
    bare_show();
    return 0;
}
