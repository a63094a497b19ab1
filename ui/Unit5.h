#pragma once

// The main window: a picture banner over four pages (home, cross-section, breaker, conductor).
// It holds no data of its own: every input and result lives in its controls.

#include "platform/Controls.h"
#include "ui/Disclaimer.h"

namespace ohmira {

class TForm5 : public TForm {
public:
    TForm5();

    // The handlers: each calls the calculation core and writes its results, nothing more.
    void FormCreate();
    void Edit1Change();
    void Edit2Change();
    void ComboBox1Change();
    void ComboBox2Change();
    void Edit5Change();
    void ComboBox3Change();
    void ComboBox4Change();
    void ComboBox5Change();
    void ComboBox6Change();
    void BitBtn1Click();
    void Label25Click();
    void Label25MouseEnter();
    void Label25MouseLeave();

    TImage Image1{*this, "Image1"};
    TPageControl PageControl1{*this, "PageControl1"};
    TTabSheet TabSheet1{PageControl1, "TabSheet1", "Domů"};
    TTabSheet TabSheet2{PageControl1, "TabSheet2", "Průřez / průměr "};
    TTabSheet TabSheet3{PageControl1, "TabSheet3", "Dimenzování jističe"};
    TTabSheet TabSheet4{PageControl1, "TabSheet4", "Dimenzování vodiče"};

    // Home page.
    TImage Image5{TabSheet1, "Image5"};
    TLabel Label23{TabSheet1, "Label23"};
    TLabel Label24{TabSheet1, "Label24"};
    TBitBtn BitBtn1{TabSheet1, "BitBtn1"};
    TLabel Label22{TabSheet1, "Label22"};
    TLabel Label25{TabSheet1, "Label25"};

    // Cross-section page.
    TImage Image2{TabSheet2, "Image2"};
    TLabel Label3{TabSheet2, "Label3"};
    TLabel Label1{TabSheet2, "Label1"};
    TEdit Edit1{TabSheet2, "Edit1"};
    TLabel Label19{TabSheet2, "Label19"};
    TLabel Label2{TabSheet2, "Label2"};
    TEdit Edit2{TabSheet2, "Edit2"};
    TLabel Label20{TabSheet2, "Label20"};

    // Breaker page.
    TImage Image3{TabSheet3, "Image3"};
    TLabel Label11{TabSheet3, "Label11"};
    TLabel Label8{TabSheet3, "Label8"};
    TComboBox ComboBox2{TabSheet3, "ComboBox2", TComboBoxStyle::csDropDown};
    TLabel Label6{TabSheet3, "Label6"};
    TEdit Edit5{TabSheet3, "Edit5"};
    TLabel Label9{TabSheet3, "Label9"};
    TLabel Label7{TabSheet3, "Label7"};
    TComboBox ComboBox1{TabSheet3, "ComboBox1", TComboBoxStyle::csDropDown};
    TLabel Label4{TabSheet3, "Label4"};
    TEdit Edit3{TabSheet3, "Edit3"};
    TLabel Label10{TabSheet3, "Label10"};
    TLabel Label5{TabSheet3, "Label5"};
    TEdit Edit4{TabSheet3, "Edit4"};

    // Conductor page.
    TImage Image4{TabSheet4, "Image4"};
    TLabel Label21{TabSheet4, "Label21"};
    TLabel Label12{TabSheet4, "Label12"};
    TComboBox ComboBox3{TabSheet4, "ComboBox3", TComboBoxStyle::csDropDownList};
    TLabel Label13{TabSheet4, "Label13"};
    TComboBox ComboBox4{TabSheet4, "ComboBox4", TComboBoxStyle::csDropDownList};
    TLabel Label18{TabSheet4, "Label18"};
    TLabel Label14{TabSheet4, "Label14"};
    TComboBox ComboBox5{TabSheet4, "ComboBox5", TComboBoxStyle::csDropDownList};
    TLabel Label15{TabSheet4, "Label15"};
    TLabel Label16{TabSheet4, "Label16"};
    TComboBox ComboBox6{TabSheet4, "ComboBox6", TComboBoxStyle::csDropDownList};
    TLabel Label17{TabSheet4, "Label17"};

private:
    void BuildLayout();
    void RecalculateBreaker();
    void CheckBreakerChoices();
};

// The one main window, once the application has created it.
extern TForm5* Form5;

// The address texts of the home page.
std::string WebLinkCaption();
std::string InquiryRequest();

}  // namespace ohmira
