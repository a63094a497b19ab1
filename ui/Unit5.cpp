/*
 * Builds the main window and ties its fields together, so that a value entered or picked on a page
 * fills in the others. The constructor lays out the controls and connects their handlers, then has
 * the disclaimer shown. After that, control arrives through the change, click and mouse handlers,
 * which read the controls, call the calculating functions and write texts or row numbers back.
 * What the user has chosen is kept in the controls themselves, with no second copy to hold in
 * step. The conductor page works by row number alone, so its lists must keep the same row order.
 */
#include "ui/Unit5.h"

#include <string_view>

#include "assets/Assets.h"
#include "core/BreakerSizing.h"
#include "core/ConductorTable.h"
#include "core/CrossSection.h"
#include "core/NumberText.h"
#include "platform/Dialogs.h"
#include "platform/Dispatch.h"
#include "platform/Shell.h"
#include "ui/BuildConfig.h"

namespace ohmira {

TForm5* Form5 = nullptr;

namespace {

constexpr const char* kCrossSectionHelp =
    "Přepočet průměru vodiče na průřez a obráceně. Do pole \"Průměr\" zadejte změřený průměr "
    "vodiče a v poli \"Průřez\" se zobrazí vypočítaná hodnota. Stejným způsobem lze vypočítat z "
    "průřezu průměr. Hodnoty jsou vypočteny ve stejných jednotkách jako jsou zadávány. Pokud je "
    "tedy zadán průměr v milimetrech, je průřez vypočten v milimetrech čtverečních.";

constexpr const char* kBreakerHelp =
    "Dimenzování jističe. Dle Vámi zadaných hodnot se vypočte předpokládaný proud zaokrouhlený na "
    "celé ampéry směrem nahoru. Účiník je ve výpočtu stanoven 1. Dále se v poli \"Doporučený "
    "jistič\" zobrazí vhodný jistič pro vypočítaný proud včetně potřebného naddimenzování pro tzv. "
    "rozběhový proud. V poli \"Počet fází\" vyberte kolika fázový jistič/systém chcete počítat. V "
    "poli \"Typ spotřebiče\" zvolte zda se jedná o běžné domácí spotřebiče, motory atd. Do pole "
    "\"Celkový příkon\" vepište celkový příkon spotřebičů, které mají být jističi podřízeny. Ve "
    "výpočtech není zahrnut průřez vodiče, ten lze spočítat na krtě \"Dimenzování vodiče!.";

constexpr const char* kConductorHelp =
    "Dimenzování průřezu drátového vodiče v závislosti na proudu, jističi a počtu fází. Na této "
    "kratě můžete přepočítávat průřez, hodnotu jističe a příkon spotřebiče jak pro jednofázová "
    "tak třífázová vedení o napětí 240 resp. 400 Volt. Ve výpočtech je zahrnuta teplota okolí do "
    "30°C, způsob uložení ve zdi nebo v zemi a materiál vodiče měď [Cu]. Vyberte počet fází a "
    "jednu další známou hodnotu. Ostatní dvě budou vypočteny.";

constexpr const char* kPromotion =
    "Provádíme výchozí a pravidelné revize elektrických instalací a hromosvodů, revize "
    "elektrických zařízení a strojů, ručního nářadí, spotřebičů i prodlužovacích přívodů. "
    "Přijedeme do bytů a rodinných domů, na úřady, do škol, obchodů, hotelů, restaurací, "
    "zdravotnických zařízení i firem. Spolehlivě, včas a se zprávou, která obstojí při každé "
    "kontrole.";

constexpr const char* kCredit = "Více informací na stránkách";
constexpr const char* kPickPrompt = "Vyberte";
constexpr const char* kChooseLoad = "Vyberte typ spotřebiče!";
constexpr const char* kChoosePhases = "Vyberte počet fází!";

TImageFile File(const assets::Blob& blob) {
    // Filled by position: the order here must stay that of TImageFile's fields.
    return {blob.data, blob.size, blob.file, blob.width, blob.height};
}
// A picture from its file at 96 dpi and those for denser screens.
TJPEGImage Jpeg(const assets::Blob& blob, const assets::Blob* twice = nullptr,
                const assets::Blob* thrice = nullptr) {
    TJPEGImage picture;
    // Assigns only the TImageFile part of the picture and leaves denser alone. Slot 0 then takes
    // the double-size file and slot 1 the triple; one that is not given keeps its default, as both
    // do for the breaker's picture.
    static_cast<TImageFile&>(picture) = File(blob);
    if (twice != nullptr) picture.denser[0] = File(*twice);
    if (thrice != nullptr) picture.denser[1] = File(*thrice);
    return picture;
}
TPngImage Png(const assets::Blob& blob) { return {blob.data, blob.size}; }

// Sets the height alone; the face and the style stay TFont's defaults.
TFont Tahoma(int pixelHeight) {
    TFont font;
    font.pixelHeight = pixelHeight;
    return font;
}

// Bold and underline are the same for every colour, so the link does not change its width when the
// pointer passes over it.
TFont LinkFont(TColor color) {
    TFont font;
    font.bold = true;
    font.underline = true;
    font.color = color;
    return font;
}

// The views copy no text: the column's strings must live until the list has taken them.
std::vector<std::string_view> Column(const ConductorColumn& column) {
    return {column.begin(), column.end()};
}

}  // namespace

std::string WebLinkCaption() {
    std::string_view address = build::ServiceWebAddress;
    const auto scheme = address.find("://");
    // Drops the scheme and the three characters of "://": for "https" find gives 5, so 8
    // characters go. An address without a scheme is shown whole.
    if (scheme != std::string_view::npos) address.remove_prefix(scheme + 3);
    return std::string(address);
}

std::string InquiryRequest() {
    // Starts from a std::string so that + joins texts. In a mailto request "?" opens the fields
    // and "&" parts them, so a bare "&" inside the subject or the body would begin a new field.
    return std::string("mailto:") + build::InquiryAddress +
           "?subject=Poptávka revize elektro&body=Dobrý den, poptávám revizi elektro, ozvěte se "
           "mi prosím.";
}

TForm5::TForm5() : TForm("Form5") {
    // The layout comes first, so the form is complete when the disclaimer opens. DeferredTest
    // counts on the box coming while this constructor runs, before any window of the form exists.
    BuildLayout();
    Dispatch([this] { FormCreate(); });
}

void TForm5::BuildLayout() {
    SetCaption("Ohmira");
    SetClientSize(546, 335);
    SetIcon({Png(assets::kIcon16), Png(assets::kIcon20), Png(assets::kIcon24), Png(assets::kIcon32),
             Png(assets::kIcon40), Png(assets::kIcon48), Png(assets::kIcon64),
             Png(assets::kIcon128)});

    Image1.SetAlign(TAlign::alTop);
    Image1.SetBounds(0, 0, 546, 82);
    Image1.SetPicture(Jpeg(assets::kBanner, &assets::kBanner2x), TPictureMode::Proportional);
    PageControl1.SetAlign(TAlign::alBottom);
    // The banner ends at 82 and the pages begin 6 px lower; 88 + 247 = 335 reaches the bottom of
    // the client area. A change to one of these heights needs the others changed with it, and the
    // numbers WindowsTest expects.
    PageControl1.SetBounds(0, 88, 546, 247);

    struct Place {
        // A reference, so that the loop below moves the form's own controls.
        TControl& control;
        int left, top, width, height;
    };
    // Grouped by page: home, cross-section, breaker, conductor. Places count from the corner of
    // the control's own page, which is why Image5 and Image3 can both stand at 3, 3.
    const Place places[] = {
        {Image5, 3, 3, 135, 198},       {Label23, 144, 3, 191, 25},
        {Label24, 144, 34, 388, 112},   {BitBtn1, 143, 149, 391, 49},
        {Label22, 104, 203, 194, 13},   {Label25, 300, 203, 166, 13},

        {Image2, 17, 20, 150, 93},      {Label3, 200, 20, 317, 78},
        {Label1, 92, 171, 38, 13},      {Edit1, 136, 168, 73, 21},
        {Label19, 215, 171, 24, 13},    {Label2, 295, 171, 35, 13},
        {Edit2, 336, 168, 73, 21},      {Label20, 415, 171, 30, 13},

        {Image3, 3, 3, 102, 213},       {Label11, 123, 7, 387, 117},
        {Label8, 143, 133, 51, 13},     {ComboBox2, 200, 130, 114, 21},
        {Label6, 352, 133, 74, 13},     {Edit5, 432, 130, 73, 21},
        {Label9, 510, 133, 18, 13},     {Label7, 123, 160, 71, 13},
        {ComboBox1, 200, 157, 114, 21}, {Label4, 320, 160, 106, 13},
        {Edit3, 432, 157, 73, 21},      {Label10, 510, 160, 15, 13},
        {Label5, 340, 188, 86, 13},     {Edit4, 432, 184, 73, 21},

        {Image4, 8, 15, 143, 192},      {Label21, 168, 13, 355, 78},
        {Label12, 354, 107, 51, 13},    {ComboBox3, 411, 104, 86, 21},
        {Label13, 171, 135, 234, 13},   {ComboBox4, 411, 131, 86, 21},
        {Label18, 503, 135, 23, 13},    {Label14, 378, 162, 27, 13},
        {ComboBox5, 411, 158, 86, 21},  {Label15, 503, 162, 15, 13},
        {Label16, 336, 188, 69, 13},    {ComboBox6, 411, 185, 86, 21},
        {Label17, 503, 188, 30, 13},
    };
    for (const Place& p : places) p.control.SetBounds(p.left, p.top, p.width, p.height);

    // Home page.
    Image5.SetPicture(Jpeg(assets::kInstruments, &assets::kInstruments2x, &assets::kInstruments3x), TPictureMode::Plain);
    Label23.SetCaption("Zarvent");
    // 16 pt at 96 dpi: 16 x 96 / 72 = 21.3, so 21 px. WindowsTest works out the heading's size
    // from the same 16 pt at other densities.
    Label23.SetFont(Tahoma(21));
    Label24.SetCaption(kPromotion);
    Label24.SetFont(Tahoma(13));
    Label24.SetWordWrap(true);
    BitBtn1.SetCaption("POPTAT REVIZI ELEKTRO");
    BitBtn1.SetFont(Tahoma(21));
    BitBtn1.SetGlyph(Png(assets::kGlyph), {Png(assets::kGlyph2x)});
    BitBtn1.SetCursor(TCursor::crHandPoint);
    BitBtn1.OnClick = [this] { BitBtn1Click(); };
    Label22.SetCaption(kCredit);
    Label22.SetAlignment(TAlignment::taRightJustify);
    Label25.SetCaption(WebLinkCaption());
    // The link keeps the full address; only the caption goes without its scheme.
    Label25.SetLink(build::ServiceWebAddress);
    Label25.SetFont(LinkFont(clBlue));
    Label25.SetCursor(TCursor::crHandPoint);
    Label25.OnClick = [this] { Label25Click(); };
    Label25.OnMouseEnter = [this] { Label25MouseEnter(); };
    Label25.OnMouseLeave = [this] { Label25MouseLeave(); };

    // Cross-section page.
    Image2.SetPicture(Jpeg(assets::kCable, &assets::kCable2x, &assets::kCable3x), TPictureMode::Proportional);
    Label3.SetCaption(kCrossSectionHelp);
    Label3.SetWordWrap(true);
    Label1.SetCaption("Průměr:");
    Label19.SetCaption("[mm]");
    Label2.SetCaption("Průřez:");
    Label20.SetCaption("[mm2]");
    Edit1.SetText("0");
    Edit2.SetText("0");
    Edit1.SetNumericHint(true);
    Edit2.SetNumericHint(true);
    // Pairs a label with the field it names. Screen readers get the field's name this way:
    // AccessibleTest looks for the pair as a relation, and on Win32 the label is placed just
    // before its field in the Z-order.
    Label1.SetFocusControl(Edit1);
    Label2.SetFocusControl(Edit2);
    Edit1.OnChange = [this] { Edit1Change(); };
    Edit2.OnChange = [this] { Edit2Change(); };
    TabSheet2.SetTabOrder({&Edit1, &Edit2});

    // Breaker page.
    Image3.SetPicture(Jpeg(assets::kBreaker), TPictureMode::Stretch);
    Label11.SetCaption(kBreakerHelp);
    Label11.SetWordWrap(true);
    Label8.SetCaption("Počet fází:");
    Label6.SetCaption("Celkový příkon:");
    Label9.SetCaption("[W]");
    Label7.SetCaption("Typ spotřebiče");
    Label4.SetCaption("Předpokládaný proud:");
    Label10.SetCaption("[A]");
    Label5.SetCaption("Doporučený jistič:");
    // The row numbers are what SizeBreaker receives: 0 is single-phase and 1 three-phase here, 0
    // ordinary wiring and 1 motors below. Reordering the texts would change the calculation.
    ComboBox2.AddItems({"jednofázový jistič", "třífázový jistič"});
    ComboBox1.AddItems({"Běžná elektroinstalace", "Motory a spouštěče"});
    for (TComboBox* list : {&ComboBox1, &ComboBox2}) {
        list->SetItemHeight(13);
        // Shows the prompt as text without picking a row: ItemIndex stays -1, which the handlers
        // take as "not chosen yet".
        list->SetText(kPickPrompt);
    }
    for (TEdit* edit : {&Edit3, &Edit4, &Edit5}) edit->SetText("0");
    Edit5.SetNumericHint(true);
    // Results only: the user cannot type here, while RecalculateBreaker still writes through
    // SetText.
    Edit3.SetReadOnly(true);
    Edit4.SetReadOnly(true);
    Label8.SetFocusControl(ComboBox2);
    Label6.SetFocusControl(Edit5);
    Label7.SetFocusControl(ComboBox1);
    Label4.SetFocusControl(Edit3);
    Label5.SetFocusControl(Edit4);
    // Connected after the starting texts are set, since SetText raises OnChange when the text
    // changes. With Edit5's handler already in place, its first "0" would find both lists unchosen
    // and open two message boxes during construction.
    ComboBox1.OnChange = [this] { ComboBox1Change(); };
    ComboBox2.OnChange = [this] { ComboBox2Change(); };
    Edit5.OnChange = [this] { Edit5Change(); };
    // Tab follows this list and not the places on the page: the read-only Edit3 comes first and
    // the two lists last.
    TabSheet3.SetTabOrder({&Edit3, &Edit5, &Edit4, &ComboBox1, &ComboBox2});

    // Conductor page.
    Image4.SetPicture(Jpeg(assets::kMulticore, &assets::kMulticore2x), TPictureMode::Proportional);
    Label21.SetCaption(kConductorHelp);
    Label21.SetWordWrap(true);
    Label12.SetCaption("Počet fází:");
    Label13.SetCaption("Nejbližsí vyšší maximální příkon všech spotřebičů:");
    Label18.SetCaption("[kW]");
    Label14.SetCaption("Jistič:");
    Label15.SetCaption("[A]");
    Label16.SetCaption("Průřez vodiče:");
    Label17.SetCaption("[mm2]");
    ComboBox3.AddItems({"Jednofázový", "Třífázový"});
    // Breakers and cross-sections are the same rows for either phase count. ComboBox4 gets none
    // here, as its powers depend on the phase and come from ComboBox3Change.
    ComboBox5.AddItems(Column(BreakerColumn()));
    ComboBox6.AddItems(Column(CrossSectionColumn()));
    for (TComboBox* list : {&ComboBox3, &ComboBox4, &ComboBox5, &ComboBox6})
        list->SetItemHeight(13);
    Label12.SetFocusControl(ComboBox3);
    Label13.SetFocusControl(ComboBox4);
    Label14.SetFocusControl(ComboBox5);
    Label16.SetFocusControl(ComboBox6);
    ComboBox3.OnChange = [this] { ComboBox3Change(); };
    ComboBox4.OnChange = [this] { ComboBox4Change(); };
    ComboBox5.OnChange = [this] { ComboBox5Change(); };
    ComboBox6.OnChange = [this] { ComboBox6Change(); };
    TabSheet4.SetTabOrder({&ComboBox3, &ComboBox4, &ComboBox5, &ComboBox6});

    PageControl1.SetActivePageIndex(0);
    SetPosition(TPosition::poDesktopCenter);
}

void TForm5::FormCreate() { ShowMessage(kDisclaimer); }

// Only the field being typed in is read: the other one's change, caused by our own write,
// finds itself without the focus and does nothing.
void TForm5::Edit1Change() {
    if (!Edit1.Focused()) return;
    // Typing 3 as the diameter puts 7,065 in Edit2. If Edit2 answered by writing the diameter
    // back, the user's text would be replaced in the middle of typing.
    Edit2.SetText(DiameterToSection(Edit1.Text()));
}

void TForm5::Edit2Change() {
    if (!Edit2.Focused()) return;
    Edit1.SetText(SectionToDiameter(Edit2.Text()));
}

// A power that is not a whole number escapes from here to the error box.
void TForm5::CheckBreakerChoices() {
    // The power is parsed only while a list is unchosen, as && stops at the first false. With "0"
    // in Edit5 the user can pick the first list undisturbed; with "2000" the list still missing is
    // asked for. A parse that throws skips everything after it, the calculation too.
    if (ComboBox1.ItemIndex() == -1 && ParseInteger(Edit5.Text()) > 0) ShowMessage(kChooseLoad);
    if (ComboBox2.ItemIndex() == -1 && ParseInteger(Edit5.Text()) > 0) ShowMessage(kChoosePhases);
    if (ComboBox1.ItemIndex() != -1 && ComboBox2.ItemIndex() != -1) RecalculateBreaker();
}

void TForm5::ComboBox1Change() { CheckBreakerChoices(); }

void TForm5::ComboBox2Change() { CheckBreakerChoices(); }

void TForm5::Edit5Change() {
    // Asks whatever the power is, without parsing it: a change to 0 or to an empty field also
    // brings the prompts, one box after the other while both lists are unchosen.
    if (ComboBox1.ItemIndex() == -1) ShowMessage(kChooseLoad);
    if (ComboBox2.ItemIndex() == -1) ShowMessage(kChoosePhases);
    if (ComboBox1.ItemIndex() != -1 && ComboBox2.ItemIndex() != -1) RecalculateBreaker();
}

// What the power does not give is emptied: a result left from an earlier power would stand
// beside one it was not computed from.
void TForm5::RecalculateBreaker() {
    const BreakerSizing sizing =
        SizeBreaker(ComboBox2.ItemIndex(), ComboBox1.ItemIndex(), Edit5.Text());
    Edit3.SetText(sizing.currentText.value_or(""));
    Edit4.SetText(sizing.breakerText.value_or(""));
}

void TForm5::ComboBox3Change() {
    // The rows picked belonged to the former phase count, so they are dropped before the powers
    // change.
    ComboBox5.SetItemIndex(-1);
    ComboBox6.SetItemIndex(-1);
    const int phase = ComboBox3.ItemIndex();
    if (phase == 0 || phase == 1) {
        // Cleared before filling: otherwise the powers of both phase counts would stand in one
        // list, and row i would no longer match row i of the breakers and cross-sections. With no
        // phase chosen the index is -1 and the old powers stay.
        ComboBox4.Clear();
        ComboBox4.AddItems(Column(PowerLabels(phase)));
    }
}

void TForm5::ComboBox4Change() {
    // One row number stands for one line of the table: picking row 2 here selects row 2 in the
    // other two lists, and -1 empties their selection. This holds only while PowerLabels,
    // BreakerColumn and CrossSectionColumn list their rows in the same order.
    ComboBox5.SetItemIndex(ComboBox4.ItemIndex());
    ComboBox6.SetItemIndex(ComboBox4.ItemIndex());
}

void TForm5::ComboBox5Change() {
    ComboBox4.SetItemIndex(ComboBox5.ItemIndex());
    ComboBox6.SetItemIndex(ComboBox5.ItemIndex());
}

// Like the two handlers above, leaves ComboBox3 alone: the phase decides which powers the rows
// stand for, and no row can tell the phase.
void TForm5::ComboBox6Change() {
    ComboBox4.SetItemIndex(ComboBox6.ItemIndex());
    ComboBox5.SetItemIndex(ComboBox6.ItemIndex());
}

void TForm5::BitBtn1Click() { ShellOpen(*this, InquiryRequest()); }

// Opens the full address and not the caption, which has lost the scheme that tells the system how
// to open it.
void TForm5::Label25Click() { ShellOpen(*this, build::ServiceWebAddress); }

void TForm5::Label25MouseEnter() { Label25.SetFont(LinkFont(clRed)); }

// The same blue font that BuildLayout sets, so leaving the link restores its first look.
void TForm5::Label25MouseLeave() { Label25.SetFont(LinkFont(clBlue)); }

}  // namespace ohmira
