/*
 * Builds the form for one price row and writes each change straight into m_satir, the page's own
 * copy of the row. ciz fills the fields from that copy, so it can run again whenever a selection
 * changes. The check button closes the page with the copy as its result, which
 * StokEkleGuncelleBack::stokFiyatEkleGuncelle puts into the card.
 */
#include "StokEkleGuncelleFiyatPage.h"

#include "KavMetin.h"
#include "KavTarih.h"
#include "KwAppBar.h"
#include "KwDateTime.h"
#include "KwIkon.h"
#include "KwNavigator.h"
#include "KwSayiAlani.h"
#include "KwSelectBox.h"
#include "KwTema.h"
#include "Ortak.h"
#include "Static.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString metin(const QVariant &v)
{
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

// The first form is 23 characters long and the second 19, so the text is cut to fit and a longer
// tail does not spoil the parse. If neither fits, the result is invalid and the date box gets an
// invalid date.
QDateTime tarihOku(const QVariant &v)
{
    QDateTime t = QDateTime::fromString(metin(v).left(23), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (!t.isValid())
        t = QDateTime::fromString(metin(v).left(19), Qt::ISODate);
    return t;
}

} // namespace

StokEkleGuncelleFiyatPage::StokEkleGuncelleFiyatPage(
    std::optional<QVariantMap> birim, std::optional<QVariantMap> fiyat, QWidget *parent)
    : QWidget(parent)
    , m_satir(fiyat.value_or(yeniSatir(QDateTime::currentDateTime())))
{
    setObjectName(QStringLiteral("stokEkleGuncelleFiyatPage"));
    // A given unit replaces UOMREF on an existing price as well; without one the row keeps what it
    // has.
    if (birim)
        m_satir.insert(L("UOMREF"), birim->value(L("UNITLINEREF")));
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    auto *baslik = new KwAppBar(this, Static::getLangData(QStringLiteral("fiyat_islemleri")), KwAppBar::Gorunum::Sade);
    auto *onay = new QToolButton;
    onay->setObjectName(QStringLiteral("kaydetButonu"));
    onay->setIcon(KwIkon::ikon(KwIkon::onay, KwTema::renk()));
    onay->setAutoRaise(true);
    connect(onay, &QToolButton::clicked, this, &StokEkleGuncelleFiyatPage::onayla);
    baslik->aksiyonEkle(onay);
    kok->addWidget(baslik);
    auto *kaydirma = new QScrollArea;
    kaydirma->setWidgetResizable(true);
    auto *icerik = new QWidget;
    m_alanlar = new QVBoxLayout(icerik);
    kaydirma->setWidget(icerik);
    kok->addWidget(kaydirma, 1);
    ciz();
}

// The dates are shifted in seconds: 86400 is one day, so the price starts yesterday, and 63072000
// is 730 days, so it ends about two years ahead. UOMREF stays -1 until the constructor puts the
// unit in.
QVariantMap StokEkleGuncelleFiyatPage::yeniSatir(const QDateTime &simdi)
{
    const QString bos(QLatin1String(""));
    return { { L("LOGICALREF"), qint64(-1) }, { L("ID"), Ortak::createGuid() }, { L("DEFINITION_"), bos },
        { L("ACTIVE"), qint64(0) }, { L("PTYPE"), qint64(2) }, { L("CLIENTCODE"), bos }, { L("CLSPECODE"), bos },
        { L("PRICE"), qint64(0) }, { L("INCVAT"), qint64(0) }, { L("UNITCONVERT"), qint64(0) },
        { L("CURRENCY"), qint64(160) }, { L("PRIORITY"), qint64(0) }, { L("CYPHCODE"), bos }, { L("CONDITION"), bos },
        { L("BEGDATE"), KavTarih::servisMetni(simdi.addSecs(-86400)) }, { L("ENDDATE"), KavTarih::servisMetni(simdi.addSecs(63072000)) },
        { L("PAYPLANREF"), qint64(0) }, { L("UOMREF"), qint64(-1) } };
}

void StokEkleGuncelleFiyatPage::onayla()
{
    kwSayfaKapat(this, m_satir);
}

void StokEkleGuncelleFiyatPage::ciz()
{
    // takeAt hands over the layout item, so it is deleted here. The widget goes through
    // deleteLater, since an event of one of its children may still be running. The stretch at the
    // end has no widget.
    while (QLayoutItem *i = m_alanlar->takeAt(0)) {
        if (i->widget())
            i->widget()->deleteLater();
        delete i;
    }
    auto *izgara = new QGridLayout;
    int n = 0;
    // Two fields to a row: the fifth has n = 4 and lands in row 2, column 0, counted from 0.
    auto yerlestir = [&](QWidget *w) {
        izgara->addWidget(w, n / 2, n % 2);
        ++n;
    };
    // The builders in this method capture by reference and live only while it runs, so handlers
    // that fire later hold their key and writer by value. The first text is set before the signal
    // is connected, so drawing writes nothing to the row.
    auto metinAlani
        = [&](const char *etiket, const char *anahtar, std::function<void(const QString &)> yaz, QString baslangic) {
              auto *kutu = new QWidget;
              auto *l = new QVBoxLayout(kutu);
              l->setContentsMargins(0, 0, 0, 0);
              l->addWidget(new QLabel(Static::getLangData(QString::fromLatin1(etiket))));
              auto *alan = new QLineEdit(baslangic);
              alan->setObjectName(QStringLiteral("alan_") + QString::fromLatin1(anahtar));
              connect(alan, &QLineEdit::textChanged, this, [yaz](const QString &t) { yaz(t); });
              l->addWidget(alan);
              yerlestir(kutu);
          };
    auto duzMetin = [&](const char *etiket, const char *anahtar) {
        const QString k = QString::fromLatin1(anahtar);
        metinAlani(
            etiket, anahtar, [this, k](const QString &t) { m_satir.insert(k, t); }, metin(m_satir.value(k)));
    };
    // a price is never negative; the priority is a whole number
    auto sayiAlani = [&](const char *etiket, const char *anahtar, bool tamSayi) {
        const QString k = QString::fromLatin1(anahtar);
        auto *kutu = new QWidget;
        auto *l = new QVBoxLayout(kutu);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(Static::getLangData(QString::fromLatin1(etiket))));
        KwSayiAlani::Ayarlar a;
        // A value that cannot be read as a number is shown as 0. Changes go back as qint64 for a
        // whole-number field and as double otherwise.
        a.deger = Ortak::sayiGirdisi(m_satir.value(k)).value_or(0);
        a.tamSayi = tamSayi;
        a.degisti = [this, k, tamSayi](double d) { m_satir.insert(k, tamSayi ? QVariant(qint64(d)) : QVariant(d)); };
        auto *alan = new KwSayiAlani(a);
        alan->setObjectName(QStringLiteral("alan_") + k);
        l->addWidget(alan);
        yerlestir(kutu);
    };
    auto secim = [&](const char *etiket, const char *anahtar, const QVariantList &ogeler, const QString &degerAnahtari,
                     const QString &metinAnahtari) {
        const QString k = QString::fromLatin1(anahtar);
        auto *s = new KwSelectBox(Static::getLangData(QString::fromLatin1(etiket)), ogeler, m_satir.value(k),
            degerAnahtari, metinAnahtari, [this, k](QVariant v) {
                m_satir.insert(k, v);
                // Put off to the next turn of the event loop, because ciz removes the very box
                // whose callback is running here.
                QTimer::singleShot(0, this, &StokEkleGuncelleFiyatPage::ciz);
            });
        s->setObjectName(QStringLiteral("secim_") + k);
        yerlestir(s);
    };
    auto tarih = [&](const char *etiket, const char *anahtar) {
        const QString k = QString::fromLatin1(anahtar);
        KwDateTime::Ayarlar a;
        a.value = tarihOku(m_satir.value(k)).date();
        a.title = new QLabel(Static::getLangData(QString::fromLatin1(etiket)));
        // Any value but a date is ignored and the row keeps its old one. A picked day is stored
        // with the time 00:00.
        a.onChanged = [this, k](QVariant v) {
            if (v.typeId() == QMetaType::QDate)
                m_satir.insert(k, KavTarih::servisMetni(QDateTime(v.toDate(), QTime(0, 0))));
        };
        auto *d = new KwDateTime(a);
        d->setObjectName(QStringLiteral("tarih_") + k);
        yerlestir(d);
    };
    const auto &lst = Static::staticListe();
    // The order of these calls is the order on the form, left to right and then down.
    sayiAlani("fiyat", "PRICE", false);
    duzMetin("fiyat_tanimi", "DEFINITION_");
    secim("aktiflik", "ACTIVE", lst.value(L("AKTIFLIK_TURLERI")), L("ID"), L("NAME"));
    secim("fiyat_tur", "PTYPE", lst.value(L("FIYAT_ALIS_SATIS_TURLERI")), L("ID"), L("NAME"));
    duzMetin("musteri_kodu", "CLIENTCODE");
    duzMetin("musteri_grup_kodu", "CLSPECODE");
    secim("kdv", "INCVAT", lst.value(L("KDV_TURLERI")), L("ID"), L("NAME"));
    secim("diger_birimlere_cevrilebilir", "UNITCONVERT", lst.value(L("GENEL_ONAY_TURLERI")), L("ID"), L("NAME"));
    secim("doviz", "CURRENCY", Static::dovizListesi(), L("DovizTipi"), L("DovizAdi"));
    sayiAlani("oncelik", "PRIORITY", true);
    duzMetin("yetki_kodu", "CYPHCODE");
    duzMetin("kosul", "CONDITION");
    tarih("baslangic_tarihi", "BEGDATE");
    tarih("bitis_tarihi", "ENDDATE");
    // The grid sits in a widget of its own so that the loop at the top can remove it: for a bare
    // layout item widget() is null, and the old fields would stay on the page.
    auto *w = new QWidget;
    w->setLayout(izgara);
    m_alanlar->addWidget(w);
    m_alanlar->addStretch(1);
}
