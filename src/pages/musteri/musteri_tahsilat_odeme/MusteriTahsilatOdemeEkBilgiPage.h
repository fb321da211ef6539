#pragma once

#include "OrtakHarita.h"

#include <QVariantList>
#include <QWidget>
#include <qcoro/qcorotask.h>

class KwMetinAlani;
class QVBoxLayout;

// The card details of a card collection or payment. Every change goes straight into the
// entry screen's map, so what was typed stays there even when the page is dismissed; the
// check action hands the same map back.
//
// Registry arguments: ekBilgi, the entry screen's map (an OrtakHarita, or a plain map
// that is copied).
class MusteriTahsilatOdemeEkBilgiPage : public QWidget
{
    Q_OBJECT
public:
    explicit MusteriTahsilatOdemeEkBilgiPage(OrtakHarita ekBilgi, QWidget *parent = nullptr);

    // Loads the payment plans the user may choose.
    QCoro::Task<void> sabitleriGetir();
    const QVariantList &odemePlanlari() const { return m_planlar; }
    KwMetinAlani *alan(const QString &anahtar) const;
    void tamamla();

private:
    void planKutusunuCiz();

    OrtakHarita m_ekBilgi;
    QVariantList m_planlar;
    QVBoxLayout *m_planYeri;
};
