/*
 * Draws the service settings form over KwServisAyarBack, which holds the values and does the work.
 * Typing reaches the back's fields through textChanged; yenidenCiz() goes the other way, writing
 * those fields into the edits and rebuilding the address buttons. The save button starts the
 * back's save, while the SMS button opens MobilGirisPage in a modal and passes its result to the
 * back. The edits and the list layout must exist before yenidenCiz() first runs, at the
 * constructor's end.
 */
#include "KwServisAyar.h"

#include "KavDil.h"
#include "KwCheckBoxFormField.h"
#include "KwIkon.h"
#include "KwTema.h"
#include "MobilGirisPage.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

KwServisAyar::KwServisAyar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("KwServisAyar"));
    auto *l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("<b>") + dil("servis_ayarlari") + QStringLiteral("</b>")));
    const bool online = Static::ayarlarJson().value(QStringLiteral("ONLINE_STOK_ISLEM")).toBool();
    // The switch changes the settings map at once; the save stores it.
    auto alan = std::make_shared<QPointer<KwCheckBoxFormField>>();
    // The callback needs the box it belongs to, which exists only after this statement, so it
    // captures a shared QPointer that is filled in just below. While that pointer is null the
    // setValue() call is skipped.
    auto *anahtar = new KwCheckBoxFormField(QIcon(), dil("stoklari_online_getir"), online, [alan](bool b) {
        Static::ayarlarJson().insert(QStringLiteral("ONLINE_STOK_ISLEM"), b);
        if (*alan)
            (*alan)->setValue(b);
    });
    *alan = anahtar;
    anahtar->setObjectName(QStringLiteral("onlineStok"));
    l->addWidget(anahtar);

    m_kullanici = new QLineEdit;
    m_kullanici->setObjectName(QStringLiteral("kullaniciAdi"));
    m_kullanici->setPlaceholderText(dil("kullanici_adi"));
    m_sifre = new QLineEdit;
    m_sifre->setObjectName(QStringLiteral("sifre"));
    m_sifre->setPlaceholderText(dil("sifre"));
    m_sifre->setEchoMode(QLineEdit::Password);
    // m_back is a member and so already constructed: its constructor has put the address in use
    // here, if there is one.
    m_adres = new QLineEdit(m_back.servisAdresi);
    m_adres->setObjectName(QStringLiteral("servisAdresi"));
    m_adres->setPlaceholderText(dil("servis_adresi"));
    connect(m_kullanici, &QLineEdit::textChanged, this, [this](const QString &t) { m_back.kullaniciAdi = t; });
    connect(m_sifre, &QLineEdit::textChanged, this, [this](const QString &t) { m_back.sifre = t; });
    connect(m_adres, &QLineEdit::textChanged, this, [this](const QString &t) { m_back.servisAdresi = t; });
    l->addWidget(m_kullanici);
    l->addWidget(m_sifre);
    l->addWidget(m_adres);

    auto *satir = new QHBoxLayout;
    auto *kaydet = new QPushButton(dil("servis_ayarlari_kaydet"));
    kaydet->setObjectName(QStringLiteral("kaydet"));
    kaydet->setDefault(true);
    // Enter in any field saves, as the default button would in a dialog.
    for (QLineEdit *e : { m_kullanici, m_sifre, m_adres })
        connect(e, &QLineEdit::returnPressed, kaydet, &QPushButton::click);
    auto *sms = new QPushButton(dil("sms_dogrulama_ile_giris"));
    sms->setObjectName(QStringLiteral("smsGiris"));
    satir->addWidget(kaydet, 3);
    satir->addWidget(sms, 2);
    l->addLayout(satir);
    connect(kaydet, &QPushButton::clicked, this, [this] { servisAyarlariKaydet(); });
    connect(sms, &QPushButton::clicked, this, [this] { mobilGiris(); });

    auto *liste = new QWidget;
    m_adresListesi = new QVBoxLayout(liste);
    l->addWidget(liste);
    l->addStretch(1);
    yenidenCiz();
}

// Each setText() may fire textChanged, which writes the same text back into m_back, so the round
// trip changes nothing.
void KwServisAyar::yenidenCiz()
{
    m_kullanici->setText(m_back.kullaniciAdi);
    m_sifre->setText(m_back.sifre);
    m_adres->setText(m_back.servisAdresi);
    // takeAt() hands over the layout item, and deleting the item does not delete its widget, so
    // both are deleted here. An empty layout returns null and ends the loop.
    while (QLayoutItem *it = m_adresListesi->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    if (m_back.adresler.isEmpty())
        return;
    m_adresListesi->addWidget(
        new QLabel(QStringLiteral("<b>") + dil("tanimli_servis_adresleri") + QStringLiteral("</b>")));
    for (const QVariantMap &a : m_back.adresler) {
        const QString adres = a.value(QStringLiteral("Adres")).toString();
        auto *b = new QPushButton(a.value(QStringLiteral("ServisTanimi")).toString() + QStringLiteral("    ") + adres);
        b->setObjectName(QStringLiteral("adres:") + adres);
        b->setFlat(true);
        // The click only fills the address edit, and textChanged carries it to the back; saving
        // stays a separate step. The address is captured by value because the list may be replaced
        // later.
        connect(b, &QPushButton::clicked, this, [this, adres] { m_adres->setText(adres); });
        m_adresListesi->addWidget(b);
    }
}

QCoro::Task<void> KwServisAyar::servisAyarlariKaydet()
{
    co_await m_back.servisAyarlariKaydet(this);
}

QCoro::Task<void> KwServisAyar::mobilGiris()
{
    QPointer<KwServisAyar> ben(this);
    const QVariant sonuc = co_await m_dialogs.showPageInModal(this, new MobilGirisPage);
    // The form may have gone while the modal was open. An empty result means no verified answer
    // came back, and the fields stay as they are.
    if (!ben || sonuc.toMap().isEmpty())
        co_return;
    const bool uygulandi = co_await m_back.mobilGirisSonucuUygula(this, sonuc.toMap());
    // With a single address the back has already saved and reset the pages by now, so the form is
    // checked again before redrawing.
    if (ben && uygulandi)
        yenidenCiz();
}
