/*
 * Edits one shipping address in a form whose fields write each change straight into the address
 * record, so saving reads the record and not the widgets. A press on the save button goes through
 * the save action, which runs the check, fills in the keys, sends the record and closes the page
 * on success. The column name ties it together: it selects the value in the record and is also the
 * field's object name.
 */
#include "MusteriSevkAdresiEkleGuncellePage.h"

#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwKaydetEylemi.h"
#include "KwMetinAlani.h"
#include "KwNavigator.h"
#include "Static.h"

#include <QGridLayout>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

MusteriSevkAdresiEkleGuncellePage::MusteriSevkAdresiEkleGuncellePage(
    M_CLCARD cari, std::optional<M_SHIPINFO> adres, QWidget *parent)
    : QWidget(parent)
    , m_cari(std::move(cari))
    , m_adres(adres ? std::move(*adres) : M_SHIPINFO())
{
    setObjectName(QStringLiteral("musteriSevkAdresiEkleGuncellePage"));
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    auto *bar = new KwAppBar(this, Static::getLangData(QStringLiteral("sevk_adresi")));
    QToolButton *kaydet = bar->ikonAksiyonu(KwIkon::onay, QStringLiteral("kaydetButonu"));
    m_kaydetEylemi->bagla(kaydet);
    connect(kaydet, &QToolButton::clicked, this, [this] { sevkAdresiEkleGuncelle(); });
    kolon->addWidget(bar);

    auto *form = new QWidget;
    auto *izgara = new QGridLayout(form);
    izgara->setContentsMargins(12, 12, 12, 12);
    izgara->setHorizontalSpacing(12);
    // Twelve columns: a row's parts take their share of them.
    const auto satir = [&](int r, const QList<std::tuple<const char *, const char *, int>> &parcalar) {
        // Running start column of the next field. Row 0 puts CODE at column 0 with width 3 and
        // NAME at column 3 with width 9; the widths of a row must add up to 12 to keep the right
        // edges aligned.
        int c = 0;
        for (const auto &[k, e, genislik] : parcalar) {
            izgara->addWidget(alanYap(QLatin1String(k), Static::getLangData(QLatin1String(e))), r, c, 1, genislik);
            c += genislik;
        }
    };
    satir(0, { { "CODE", "kodu", 3 }, { "NAME", "aciklama", 9 } });
    satir(1, { { "TITLE", "unvan", 12 } });
    satir(2, { { "ADDR1", "adres_1", 12 } });
    satir(3, { { "ADDR2", "adres_2", 12 } });
    satir(4, { { "DISTRICT", "semt", 4 }, { "TOWN", "ilce", 4 }, { "CITY", "il", 4 } });
    satir(5, { { "COUNTRY", "ulke", 12 } });
    satir(6, { { "TAXOFFICE", "vergi_dairesi", 6 }, { "TAXNR", "vergi_numarasi", 6 } });
    satir(7, { { "EMAILADDR", "e_mail", 4 }, { "TELNRS1", "telefon", 4 }, { "POSTCODE", "posta_kodu_sevk", 4 } });
    // The empty row below the last fields takes the spare height, which keeps the form at the top.
    izgara->setRowStretch(8, 1);
    auto *kaydirma = new QScrollArea;
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setWidget(form);
    kolon->addWidget(kaydirma, 1);
}

KwMetinAlani *MusteriSevkAdresiEkleGuncellePage::alanYap(const QString &kolon, const QString &etiket)
{
    KwMetinAlani::Yapi y;
    y.metin = m_adres.metin(kolon);
    y.etiket = etiket;
    // kolon is captured by value, since the callback runs long after the reference passed in has
    // ended.
    y.onChange = [this, kolon](const QString &t) { m_adres.setDeger(kolon, t); };
    auto *a = new KwMetinAlani(y);
    a->setObjectName(kolon);
    return a;
}

KwMetinAlani *MusteriSevkAdresiEkleGuncellePage::alan(const QString &kolon) const
{
    // Gives null for a column that has no field on the form.
    return findChild<KwMetinAlani *>(kolon);
}

QCoro::Task<void> MusteriSevkAdresiEkleGuncellePage::sevkAdresiEkleGuncelle()
{
    // one save at a time: a second press while the address travels would add it twice
    co_await m_kaydetEylemi->calistir([this] { return kaydetIsi(); });
}

QCoro::Task<void> MusteriSevkAdresiEkleGuncellePage::kaydetIsi()
{
    if (m_adres.metin(QStringLiteral("CODE")).isEmpty() || m_adres.metin(QStringLiteral("NAME")).isEmpty()) {
        KwDialogs::snackBar(Static::getLangData(QStringLiteral("uyari")),
            Static::getLangData(QStringLiteral("eksik_alanlari_doldurunuz")), 1000);
        co_return;
    }
    // Set on each save, so the address belongs to the customer the page was opened with, whatever
    // the record held before.
    m_adres.setDeger(QStringLiteral("CLIENTREF"), m_cari.deger(QStringLiteral("LOGICALREF")));
    // A new address has no key yet and goes out with 0; an edited one keeps the key it came with.
    if (m_adres.bos(QStringLiteral("LOGICALREF")))
        m_adres.setDeger(QStringLiteral("LOGICALREF"), qint64(0));
    // The page can be destroyed during the wait, so ben is tested before this is used again.
    QPointer<MusteriSevkAdresiEkleGuncellePage> ben(this);
    const auto bll = m_bll;
    const qint64 sonuc = co_await bll->sevkAdresiEkleGuncelle(m_adres);
    if (!ben)
        co_return;
    // With a result other than 1 the page stays open and keeps what was typed.
    if (sonuc == 1)
        kwSayfaKapat(this);
}
