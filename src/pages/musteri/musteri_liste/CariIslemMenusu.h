#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

class KwDiyalog;
class QWidget;

// The customer action menu as a dialog: the customer's picture and name with the "incele"
// button, then one line per action entry. It stays open while a tapped line's work runs;
// the menu's owner closes it.
class CariIslemMenusu : public QObject
{
    Q_OBJECT
public:
    CariIslemMenusu(QWidget *context, QVariantMap cari, QVariantList girdiler);
    ~CariIslemMenusu() override;

    // The next tap: the tapped entry (a map), the text "incele" for the title line or its
    // button, nothing when the menu was dismissed. A test script answers with the text of
    // the line ("" dismisses).
    QCoro::Task<QVariant> dokunus();
    void kapat();

Q_SIGNALS:
    void dokunuldu(QVariant secim);

private:
    void ac();

    QPointer<QWidget> m_context;
    QVariantMap m_cari;
    QVariantList m_girdiler;
    QPointer<KwDiyalog> m_diyalog;
    bool m_kapandi = false;
};
