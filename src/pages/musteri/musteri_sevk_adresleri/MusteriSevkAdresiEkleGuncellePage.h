#pragma once

#include "BllSevkAdresleri.h"
#include "KwDialogs.h"
#include "KwKaydetEylemi.h"
#include "M_CLCARD.h"
#include "M_SHIPINFO.h"

#include <QWidget>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class KwMetinAlani;

// The form of one shipping address of a customer: a new one, or one to edit. It saves on
// the service only; the local table follows through the repository's download.
class MusteriSevkAdresiEkleGuncellePage : public QWidget
{
    Q_OBJECT
public:
    MusteriSevkAdresiEkleGuncellePage(M_CLCARD cari, std::optional<M_SHIPINFO> adres, QWidget *parent = nullptr);

    // Checks and sends the address; closes the form when the service took it. A second call
    // while one runs does nothing.
    QCoro::Task<void> sevkAdresiEkleGuncelle();

    const M_SHIPINFO &adres() const { return m_adres; }
    KwMetinAlani *alan(const QString &kolon) const;

private:
    KwMetinAlani *alanYap(const QString &kolon, const QString &etiket);
    QCoro::Task<void> kaydetIsi();

    KwDialogs m_dialogs;
    // Shared with a running save, which outlives a page closed under it.
    std::shared_ptr<BllSevkAdresleri> m_bll = std::make_shared<BllSevkAdresleri>();
    M_CLCARD m_cari;
    M_SHIPINFO m_adres;
    KwKaydetEylemi *m_kaydetEylemi = new KwKaydetEylemi(this);
};
