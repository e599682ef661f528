#pragma once

#include "ZMessageLibExport.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

class QAction;
class QComboBox;
class QToolBar;
class QToolButton;
struct CHARFORMATW;
class ZRichTextBox;

// The formatting toolbar under an editable rich-text body: face, size, text colour, bold,
// italic and underline of the selection. It is bound to one rich-text box for its life, shows
// the format of the box's selection after every selection change and applies what the user
// chooses or types, through the box's rich-edit messages (SendMessage) and selection colour.
//
// Every handler catches its errors and writes one error line; the toolbar stays usable. The
// texts the toolbar shows for a selection are not applied back to it, so a selection of
// 10.5-point text keeps its size.
class ZM_EXPORT ZRichSetting : public QWidget
{
    Q_OBJECT

public:
    static constexpr int m_nWidth = 324;
    static constexpr int m_nHeight = 25;

    // The sixteen colours of the colour button, in menu order.
    struct ZColorItem
    {
        const char* szText; // UTF-8
        const char* szName; // the colour's name in the image resource name
        QRgb nRgb;
    };
    static const QList<ZColorItem>& ColorItems();
    // The sizes of the size list, in points.
    static const QStringList& SizeItems();

    explicit ZRichSetting(ZRichTextBox* hRich, QWidget* p_hParent = nullptr);
    ~ZRichSetting() override;

    // The parts, for the editor's layout and for tests.
    QToolBar* ToolStrip() const { return m_hToolStrip; }
    QComboBox* FontBox() const { return m_hToolComboFont; }
    QComboBox* SizeBox() const { return m_hToolComboSize; }
    QToolButton* ColorButton() const { return m_hToolBtnColores; }
    QToolButton* BoldButton() const { return m_hToolBtnBold; }
    QToolButton* ItalicButton() const { return m_hToolBtnItalic; }
    QToolButton* UnderButton() const { return m_hToolBtnUnder; }
    QList<QAction*> ColorActions() const { return m_hColorActions; }

protected:
    void resizeEvent(QResizeEvent* p_hEvent) override;

private:
    void BuildToolStrip();
    QToolButton* AddStyleButton(const char* p_szImage, const QString& p_sTip);
    void FillFaces();
    void KeepDualFontOnly();

    void RichSelectionChange();
    void ShowSelection();
    void OnFontSelectionIndexChanged(int p_nIndex);
    void OnSizeSelectionIndexChanged(int p_nIndex);
    void OnSizeTextChanged(const QString& p_sText);
    void OnStyleClick(QToolButton* p_hButton, quint32 p_nMask, const QString& p_sErrorText);
    void OnColor(QColor p_hColor);

    void ApplySize(const QString& p_sText);
    void SetCharFormat(CHARFORMATW& p_stFormat);
    qint32 Handle() const;

    QPointer<ZRichTextBox> m_hRich;
    QToolBar* m_hToolStrip = nullptr;
    QComboBox* m_hToolComboFont = nullptr;
    QComboBox* m_hToolComboSize = nullptr;
    QToolButton* m_hToolBtnColores = nullptr;
    QToolButton* m_hToolBtnBold = nullptr;
    QToolButton* m_hToolBtnItalic = nullptr;
    QToolButton* m_hToolBtnUnder = nullptr;
    QList<QAction*> m_hColorActions;
    // True while the toolbar shows the selection's format, whose texts are not choices.
    bool m_bShowing = false;
};
