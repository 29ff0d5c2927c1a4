#pragma once

#include "face/ClockRecord.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;
class TColorButton;
class TSpinEdit;

// The "Skin Design" page: one control per skin field, the permanent options and the
// read-out format. It copies between its controls and a skin; the dialog decides when.
class SkinDesignPage : public QWidget {
    Q_OBJECT
public:
    explicit SkinDesignPage(QWidget* parent = nullptr);

    // Fills the controls from the skin; numbers are clamped by their inputs.
    void FillFrom(const TClock& clock);
    // Copies the controls into the skin, leaving its texture, stay-on-top and reserved fields.
    void CopyInto(TClock& clock) const;

    QList<TColorButton*> ColorButtons() const;

    QButtonGroup* rgShape;
    TSpinEdit* seTransparency;
    TSpinEdit* seSize;
    QPushButton* bbPattern;
    TColorButton* bbHourStC;
    TSpinEdit* seHourMdC;
    TColorButton* bbHourEndC;
    TColorButton* bbMinStC;
    TSpinEdit* seMinMdC;
    TColorButton* bbMinEndC;
    TColorButton* bbTicsColor;
    TSpinEdit* seTicsWidth;
    QComboBox* cbSecStyle;
    TColorButton* bbSecColor;
    TColorButton* bbBgColor;
    TSpinEdit* seInnerEdge;
    TSpinEdit* seOuterEdge;
    QComboBox* cbDigPosition;
    TSpinEdit* seDigSize;
    QCheckBox* chkDigSec;
    TColorButton* bbDigColor;
    QComboBox* cbFontNames;
    QCheckBox* chkLastPos;
    QCheckBox* chkKeepSize;
    QCheckBox* chkStayOnTop;
    QCheckBox* chkRandomSkin;
    QCheckBox* chkStartWithDesktop; // shows whether the session starts the clock at login
    QComboBox* cbRandomSkinGallery;
    QButtonGroup* rgDigFormat;
    QPushButton* sbSaveSettings;

private:
    bool fFontPicked = false; // the user chose a font since the skin was filled in
};
