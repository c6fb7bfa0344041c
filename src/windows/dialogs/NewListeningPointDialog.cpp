/*
 * Builds the dialog that names a new listening point: a name box and a seating-area list above OK
 * and Cancel, which accept and reject it. An event filter on the name box selects its whole text
 * whenever it gains the focus, and each showing moves the focus back to the name box and selects
 * its text. A name typed at once therefore replaces the proposed one.
 */
#include "windows/dialogs/NewListeningPointDialog.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace polvane {

// Every control is created with this dialog as its parent, so Qt deletes them with it.
NewListeningPointDialog::NewListeningPointDialog(QWidget* parent)
    : ModalDialog(parent),
      lblENIdent_(new QLabel(QStringLiteral("Enter a name for the new listening point:"), this)),
      txtName_(new QLineEdit(this)),
      lblCSIdent_(new QLabel(QStringLiteral("Choose a seating area for this listening point:"), this)),
      cboSeatingArea_(new QComboBox(this)), cmdOK_(new QPushButton(QStringLiteral("OK"), this)),
      cmdCancel_(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("frmNewListeningPoint"));
    setWindowTitle(QStringLiteral("New Listening Point"));
    lblENIdent_->setObjectName(QStringLiteral("lblENIdent"));
    txtName_->setObjectName(QStringLiteral("txtName"));
    lblCSIdent_->setObjectName(QStringLiteral("lblCSIdent"));
    cboSeatingArea_->setObjectName(QStringLiteral("cboSeatingArea"));
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    // As the default button, OK is pressed by Enter typed in the name box.
    cmdOK_->setDefault(true);

    // The row has no parent of its own; adding it to the main layout below makes that layout its
    // owner.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblENIdent_);
    layout->addWidget(txtName_);
    layout->addWidget(lblCSIdent_);
    layout->addWidget(cboSeatingArea_);
    layout->addLayout(buttons);

    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Without the filter, eventFilter would never see the name box's FocusIn.
    txtName_->installEventFilter(this);
}

bool NewListeningPointDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtName_ && event->type() == QEvent::FocusIn) {
        // Selecting at once covers focus gained from the keyboard, such as Tab.
        txtName_->selectAll();
        // A click that gave the focus places the caret afterwards; select again then. Only
        // then: a key typed as the dialog comes up must not be selected and typed over.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
            QMetaObject::invokeMethod(txtName_, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    // The base result is returned, so the focus event still reaches the name box.
    return ModalDialog::eventFilter(watched, event);
}

void NewListeningPointDialog::showEvent(QShowEvent* event)
{
    // The base handler runs first, and only then is the focus moved.
    ModalDialog::showEvent(event);
    // A hidden dialog keeps the control that had the focus last; the name comes first.
    txtName_->setFocus(Qt::OtherFocusReason);
    // The text is selected here as well, so the selection does not depend on when the FocusIn
    // passes through the filter.
    txtName_->selectAll();
}

} // namespace polvane
