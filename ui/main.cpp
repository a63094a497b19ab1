#include "platform/Application.h"
#include "ui/Disclaimer.h"
#include "ui/Unit5.h"

int main(int, char** argv) {
    ohmira::TApplication application;
    if (!application.Initialize(argv[0])) return 1;
    application.SetMainFormOnTaskBar(true);
    application.SetTitle(ohmira::kApplicationTitle);
    application.CreateForm(ohmira::Form5);
    return application.Run();
}
