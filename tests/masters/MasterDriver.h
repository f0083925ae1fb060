#pragma once

#include "support/Context.h"
#include "support/Fixtures.h"
#include "support/Scripted.h"
#include "support/TestDb.h"
#include "support/Widgets.h"

#include "masters/MasterFrame.h"
#include "masters/Register.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

// Drives a master screen through its widgets, as the operator does.
namespace tamberlo::test {

// Opens a screen by its form name, as the Master menu does, shown and active
// so that the focus moves as it does for the operator.
inline std::unique_ptr<masters::MasterFrame> openScreen(const Db &db, const QString &formName)
{
    useDatabase(db);
    std::unique_ptr<QWidget> made = makeScreen(registerMasterScreens, formName);
    if (!made)
        return nullptr;
    std::unique_ptr<masters::MasterFrame> screen(qobject_cast<masters::MasterFrame *>(made.release()));
    screen->resize(1000, 720);
    screen->show();
    screen->activateWindow();
    if (!QTest::qWaitForWindowActive(screen.get()))
        return nullptr;
    return screen;
}

inline void click(QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// The buttons by their meaning, whatever a screen numbers them.
inline QPushButton *button(QWidget *screen, const QString &caption)
{
    for (QPushButton *b : screen->findChildren<QPushButton *>())
        if (b->text() == caption)
            return b;
    return nullptr;
}
inline QPushButton *addButton(QWidget *s) { return button(s, QStringLiteral("&Add")); }
inline QPushButton *saveButton(QWidget *s) { return button(s, QStringLiteral("&Save")); }
inline QPushButton *cancelButton(QWidget *s) { return button(s, QStringLiteral("Ca&ncel")); }
inline QPushButton *viewButton(QWidget *s) { return button(s, QStringLiteral("&View")); }

inline qint64 count(const Db &db, const QString &sql, const QVariantList &params = {})
{
    return db.requiredScalar(sql, params).toLongLong();
}

inline qint64 counterValue(const Db &db, const QString &counter)
{
    return count(db, QStringLiteral("SELECT Control_Value FROM Running_Number WHERE RNControl_Code = ?"),
                 {counter});
}

} // namespace tamberlo::test
