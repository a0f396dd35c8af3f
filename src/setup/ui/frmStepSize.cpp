/*
 * A fixed-size dialog for both axes' full step sizes and their unit, which edits a TestState in
 * place. Form_Load fills the fields from the state. OK passes the texts and the unit choice to
 * ApplyStepSizes and closes only when they are accepted; otherwise it shows the refusal. Cancel,
 * and reject through it, keeps the dialog open while either step size is still zero. Unload
 * records that the dialog closed through it and then ends it with a result.
 */
#include "setup/ui/frmStepSize.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ui/Centre.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Named.h"
#include "setup/StepSize.h"

namespace {

void Show(const MsgBoxRequest& m) {
    MsgBox(m.text, m.buttons, m.icon, m.title, m.defaultButton);
}

}  // namespace

frmStepSize::frmStepSize(TestState& state, QWidget* owner) : QDialog(owner), state_(state) {
    setObjectName(QStringLiteral("frmStepSize"));
    setWindowTitle(QStringLiteral("Enter Distance Traveled To-From Mirror During One Full Step"));
    setProperty("HelpContextID", 330);
    setFixedSize(640, 330);

    Frame1 =
        Named(new QGroupBox(QStringLiteral("Enter step size for each axis below"), this), "Frame1");
    Frame1->setGeometry(8, 8, 624, 120);
    Label2 = Named(new QLabel(QLatin1String(kPlatformStepCaption), Frame1), "Label2");
    Label2->setGeometry(12, 24, 260, 24);
    // Wide enough for the longest step the number format writes: a sign, "0.",
    // leading zeros and 15 significant digits.
    Text1 = Named(new QLineEdit(Frame1), "Text1");
    Text1->setGeometry(280, 24, 212, 24);
    Label3 = Named(new QLabel(QLatin1String(kKnifeStepCaption), Frame1), "Label3");
    Label3->setGeometry(12, 56, 260, 24);
    Text2 = Named(new QLineEdit(Frame1), "Text2");
    Text2->setGeometry(280, 56, 212, 24);
    OptMil = Named(new QRadioButton(QStringLiteral("In Millimeters"), Frame1), "OptMil");
    OptMil->setGeometry(504, 24, 112, 24);
    OptInch = Named(new QRadioButton(QStringLiteral("In Inches"), Frame1), "OptInch");
    OptInch->setGeometry(504, 56, 112, 24);

    Label1 = Named(new QLabel(this), "Label1");
    Label1->setGeometry(8, 136, 624, 140);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    cmdOK = Named(new QPushButton(QStringLiteral("OK"), this), "cmdOK");
    cmdOK->setGeometry(456, 290, 84, 28);
    // With neither button auto-default and none set as default, Enter in a field presses neither
    // button.
    cmdOK->setAutoDefault(false);
    cmdCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel");
    cmdCancel->setGeometry(548, 290, 84, 28);
    cmdCancel->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &frmStepSize::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmStepSize::cmdCancel_Click);
}

void frmStepSize::Form_Load() {
    CentreOnScreen(this);
    Label1->setText(StepSizeHelpText());
    // The fields show full steps made from the stored half steps: a half step of 0.000125 inch
    // shows as 0.00025, or 0.00635 in millimetres.
    Text1->setText(FullStepText(state_.StepSize, state_.Metric));
    Text2->setText(FullStepText(state_.LRStepSize, state_.Metric));
    OptMil->setChecked(state_.Metric);
    OptInch->setChecked(!state_.Metric);
}

void frmStepSize::cmdOK_Click() {
    const StepSizeOutcome outcome =
        ApplyStepSizes(Text1->text(), Text2->text(), OptMil->isChecked(), state_);
    // On a refusal the state is unchanged and the dialog stays open for correction.
    if (!outcome.accepted) {
        Show(outcome.message);
        return;
    }
    Unload(QDialog::Accepted);
}

void frmStepSize::cmdCancel_Click() {
    if (!StepSizesSet(state_)) {
        Show(StepSizeMissingMessage());
        return;
    }
    Unload(QDialog::Rejected);
}

// Escape and the close box come here, so they face the same check as Cancel.
void frmStepSize::reject() {
    cmdCancel_Click();
}

void frmStepSize::Unload(int result) {
    unloaded_ = true;
    done(result);
}
