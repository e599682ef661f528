// The settings dialog: what it saves goes to the library's settings, the password encrypted.
#include "ZMessengerTestSupport.h"

#include "ZSettingsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(ZSettingsDialogTest, SavesThroughTheSettingsStoreWithThePasswordEncrypted)
{
    // The library folder is a new data folder for each test, so the dialog starts from the
    // defaults checked below.
    ZMessengerDataDir hDir;
    const ZLibraryDirScope hScope(hDir.Path());
    ZSettingsDialog hDialog(ZMessengerSettings::Load());
    EXPECT_EQ(hDialog.Port()->value(), 34344);
    EXPECT_EQ(hDialog.BindAddress()->text(), "127.0.0.1");
    hDialog.Port()->setValue(40123);
    hDialog.BindAddress()->setText("192.168.1.20");
    hDialog.Name()->setText("Bob");
    hDialog.Sound()->setChecked(true);
    hDialog.Password()->setText("s3cret-word");
    hDialog.PasswordAgain()->setText("s3cret-word");
    ASSERT_TRUE(hDialog.SaveSettings());

    // The values are loaded anew instead of read from the dialog's fields, so they must have gone
    // through the store and back.
    const ZMessengerSettings stSaved = ZMessengerSettings::Load();
    EXPECT_EQ(stSaved.m_nPort, 40123);
    EXPECT_EQ(stSaved.m_sBindAddress, "192.168.1.20");
    EXPECT_EQ(stSaved.m_sName, "Bob");
    EXPECT_TRUE(stSaved.m_bSound);
    EXPECT_EQ(stSaved.m_sPassword, "s3cret-word");
    // Load gives the password back in plain text, so only the raw bytes on disk can show that it
    // was encrypted. The open is asserted because an unopened file reads as empty and would pass
    // the last check.
    QFile hPasswordFile(hDir.UserData() + "/Setting/secretpassword.xml");
    ASSERT_TRUE(hPasswordFile.open(QIODevice::ReadOnly));
    EXPECT_FALSE(hPasswordFile.readAll().contains("s3cret-word"));
}

TEST(ZSettingsDialogTest, RefusesWhatItCannotSaveAndSaysWhy)
{
    ZMessengerDataDir hDir;
    const ZLibraryDirScope hScope(hDir.Path());
    ZSettingsDialog hDialog(ZMessengerSettings::Load());
    QStringList hBoxes;
    QTimer hAnswer;
    // SaveSettings does not return while its message box is open. The timer fires in the box's own
    // event loop, notes the text and closes it; without it the test would hang.
    QObject::connect(&hAnswer, &QTimer::timeout, [&] {
        if (auto* hBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            hBoxes << hBox->text();
            hBox->accept();
        }
    });
    hAnswer.start(10);
    const struct
    {
        const char* m_szBind;
        const char* m_szAgain;
        const char* m_szReason;
    } arrCases[] = {{"not an address", "", "is not an IP address"}, {"127.0.0.1", "other", "The two passwords differ."}};
    // Both cases use one dialog, so the second puts a valid address back and leaves the passwords
    // as the only fault.
    for (const auto& stCase : arrCases) {
        hDialog.BindAddress()->setText(stCase.m_szBind);
        hDialog.Password()->setText("");
        hDialog.PasswordAgain()->setText(stCase.m_szAgain);
        EXPECT_FALSE(hDialog.SaveSettings());
        ASSERT_FALSE(hBoxes.isEmpty());
        EXPECT_TRUE(hBoxes.takeLast().contains(stCase.m_szReason));
    }
    EXPECT_FALSE(QFile::exists(hDir.UserData() + "/Setting/messenger.ini"));
}

} // namespace
