#pragma once

// The application object: start-up, the title, the forms, the event loop.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ohmira {

class Exception;
class TForm;

class TApplication {
public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Brings up the window system; false, with one line on stderr, when there is no display.
    bool Initialize(const char* programName);
    void SetMainFormOnTaskBar(bool onTaskBar);
    void SetTitle(std::string_view title);
    const std::string& Title() const;

    // Creates a form; the first one created is the main form.
    template <typename Form>
    void CreateForm(Form*& reference) {
        auto form = std::make_unique<Form>();
        reference = form.get();
        AdoptForm(std::move(form));
    }

    // Shows the main form and dispatches events until it closes.
    int Run();
    void ProcessMessages();
    // Shows the error box for an error that escaped a handler.
    void ShowException(const Exception& error);

private:
    void AdoptForm(std::unique_ptr<TForm> form);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The core computes with the x87 unit's 64-bit significand: start-up sets the precision so when
// the runtime started with less (some start at 53 bits). Initialize calls it.
void EnsureExtendedPrecision();

// The one application object, or nullptr before it exists.
TApplication* Application();

}  // namespace ohmira
