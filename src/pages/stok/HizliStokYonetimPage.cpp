/*
 * Builds the quick product form and connects it to the values in m_back. Text fields, switches and
 * the unit box write their value as the user changes it, so there is no collecting step for them;
 * the number fields are gone over once more just before saving. The constructor lays out the
 * fields in display order and fills the unit box last. A save runs through the busy action, and
 * the page closes only if it succeeded.
 */
#include "HizliStokYonetimPage.h"

#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwNavigator.h"
#include "KwSayiAlani.h"
#include "KwTema.h"
#include "Static.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

HizliStokYonetimPage::HizliStokYonetimPage(QString barkod, QWidget *parent)
    : QWidget(parent), m_back(std::move(barkod)), m_birim(new QComboBox)
{
    setObjectName(QStringLiteral("hizliStokYonetimPage"));
    auto *l = new QVBoxLayout(this);
    l->addWidget(
        new KwAppBar(this, Static::getLangData(QStringLiteral("hizli_urun_yonetimi")), KwAppBar::Gorunum::Sade));
    auto ayrac = [l] {
        auto *c = new QFrame;
        c->setFrameShape(QFrame::HLine);
        c->setFrameShadow(QFrame::Sunken);
        l->addWidget(c);
    };
    // The field starts with the stored value, which is how a barcode passed to the page appears at
    // once. The pointer leads into m_back, a member of the page, so it stays valid for as long as
    // the connected field can report changes.
    auto alan = [this, l, &ayrac](const char *ad, const char *anahtar, QString *deger) {
        auto *e = new QLineEdit(*deger);
        e->setObjectName(QLatin1String(ad));
        e->setPlaceholderText(Static::getLangData(QLatin1String(anahtar)));
        connect(e, &QLineEdit::textChanged, this, [deger](const QString &t) { *deger = t; });
        l->addWidget(e);
        ayrac();
    };
    // A price or the rate: the field refuses junk, an emptied field and what is outside its
    // bounds, keeping the last good value. It starts empty: nothing is given yet.
    auto sayi = [this, l, &ayrac](const char *ad, const char *anahtar, std::optional<double> *deger, double enCok) {
        KwSayiAlani::Ayarlar a;
        a.ipucu = Static::getLangData(QLatin1String(anahtar));
        a.enCok = enCok;
        // The value stays unset until the field reports a first change, which is how the
        // completeness check tells an untouched field from an entered number.
        a.degisti = [deger](double d) { *deger = d; };
        auto *f = new KwSayiAlani(a);
        f->setObjectName(QLatin1String(ad));
        // Clearing the line shows the hint in place of a starting number, so the user sees that
        // the value is still open.
        if (*deger)
            f->setDeger(**deger);
        else
            f->satir()->clear();
        // Field and target are kept as a pair because the save has to compare what is shown with
        // what was reported.
        m_sayilar.append({ f, deger });
        l->addWidget(f);
        ayrac();
    };
    alan("urunAdi", "urun_adi", &m_back.urunAdi);
    alan("barkod", "barkod", &m_back.barkod);
    m_birim->setObjectName(QStringLiteral("birim"));
    m_birim->setPlaceholderText(Static::getLangData(QStringLiteral("birim")));
    // This signal fires on a choice by the user only. Filling the box from code also moves its
    // index, and a signal for any index change would then overwrite secilenBirim.
    connect(m_birim, &QComboBox::activated, this, [this](int i) { m_back.secilenBirim = m_birim->itemData(i).toLongLong(); });
    l->addWidget(m_birim);
    ayrac();
    // Prices are capped at one thousand million; the rate further down uses the same builder with
    // a cap of 100.
    sayi("alisFiyati", "satinalma_fiyati", &m_back.alisFiyati, 1e9);
    sayi("satisFiyati", "satis_fiyati", &m_back.satisFiyati, 1e9);
    auto *kdvDahil = new QCheckBox(Static::getLangData(QStringLiteral("kdv_dahil")));
    kdvDahil->setObjectName(QStringLiteral("kdvDahil"));
    kdvDahil->setChecked(m_back.kdvDahil);
    connect(kdvDahil, &QCheckBox::toggled, this, [this](bool v) { m_back.kdvDahil = v; });
    l->addWidget(kdvDahil);
    ayrac();
    auto *plu = new QCheckBox(Static::getLangData(QStringLiteral("plu")));
    plu->setObjectName(QStringLiteral("plu"));
    plu->setChecked(m_back.plu);
    connect(plu, &QCheckBox::toggled, this, [this](bool v) { m_back.plu = v; });
    l->addWidget(plu);
    ayrac();
    alan("rafBilgisi", "raf_bilgisi", &m_back.rafBilgisi);
    sayi("kdv", "kdv", &m_back.kdv, 100);
    l->addStretch(1);
    auto *kaydetButonu = new QPushButton(KwIkon::ikon(KwIkon::onay, Qt::white), Static::getLangData(QStringLiteral("kaydet")));
    kaydetButonu->setObjectName(QStringLiteral("kaydetButonu"));
    kaydetButonu->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border-radius: 18px; "
                                               "padding: 8px 16px; }")
                                    .arg(KwTema::css(KwTema::renk())));
    m_kaydetEylemi->bagla(kaydetButonu);
    connect(kaydetButonu, &QPushButton::clicked, this, [this] { kaydet(); });
    l->addWidget(kaydetButonu, 0, Qt::AlignRight);
    // The units must be read before the box is filled, since filling only copies the list held by
    // m_back.
    m_back.birimleriOku();
    birimleriDoldur();
}

void HizliStokYonetimPage::birimleriDoldur()
{
    m_birim->clear();
    for (const QVariantMap &b : m_back.birimler()) {
        // The reference is stored as item data, and the handler of the box reads it back, so the
        // choice does not depend on the item's position.
        m_birim->addItem(b.value(QStringLiteral("NAME")).toString(), b.value(QStringLiteral("LOGICALREF")));
        // The item just added is the last one, hence count minus 1. With the initial -1 this
        // selects the placeholder.
        if (b.value(QStringLiteral("LOGICALREF")).toLongLong() == m_back.secilenBirim)
            m_birim->setCurrentIndex(m_birim->count() - 1);
    }
}

QCoro::Task<void> HizliStokYonetimPage::kaydet()
{
    // one product per save: a second press while it travels would make it twice
    co_await m_kaydetEylemi->calistir([this] { return kaydetIsi(); });
}

QCoro::Task<void> HizliStokYonetimPage::kaydetIsi()
{
    // Guards the closing step, as the page can be destroyed while the request runs. The loop below
    // must come before the save, whose check looks at the optionals: with 0 typed as the rate, no
    // change was reported and the value is unset, but the shown text makes it 0 and the check
    // accepts it. A blank field stays unset and is reported as missing.
    QPointer<HizliStokYonetimPage> self(this);
    // A field whose first number is the one it started from (0) took no change, and one
    // left empty shows 0 once refused: what a field shows is what goes.
    for (const auto &[alan, deger] : std::as_const(m_sayilar))
        if (!*deger && !alan->metin().isEmpty())
            *deger = alan->deger();
    const bool tamam = co_await m_back.kaydet(this);
    // After a refused or incomplete save the page stays open with the entered values.
    if (self && tamam)
        kwSayfaKapat(this, QVariant());
}
