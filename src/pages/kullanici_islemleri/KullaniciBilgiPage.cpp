/*
 * Turns a user record into a fixed list of label, icon and value rows and lays them out under a
 * title bar. The static satirlar() decides what may be shown and the constructor only draws it, so
 * the rows can be had without building any widget. The record is read once, during construction;
 * later changes to it do not reach the page.
 */
#include "KullaniciBilgiPage.h"

#include "KavDeger.h"
#include "KavDil.h"
#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwTema.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace KavDeger;

namespace {

// A blank field becomes an empty string, which the constructor takes as a row without a second
// line.
QString metin(const QVariant &v)
{
    return bos(v) ? QString() : v.toString();
}

} // namespace

QList<KullaniciBilgiPage::Satir> KullaniciBilgiPage::satirlar(const QVariantMap &k)
{
    // The stored password, plain or enciphered, is never read into the page: only whether
    // there is one.
    const bool sifreVar = !bos(k.value(L("SLSMAN_PASSWORD")));
    return {
        { dil("Kullanıcı Adı"), L("person"), metin(k.value(L("SLSMAN_USERNAME"))) },
        { dil("Şifre"), L("vpn_key"), sifreVar ? sifreMaskesi : QString() },
        { dil("Açıklama"), L("person_outline"),
            QString::number(tamsayi(k.value(L("FIRMNR")), 0)) + L(" - ") + metin(k.value(L("CLIENT_NAME"))) },
        { dil("Özel Kod"), L("folder_special"), metin(k.value(L("SPECODE"))) },
        { dil("Yetki Kodu"), L("security"), metin(k.value(L("CYPHCODE"))) },
        { dil("Telefon"), L("phone"), metin(k.value(L("TELNUMBER"))) },
    };
}

KullaniciBilgiPage::KullaniciBilgiPage(const QVariantMap &kullanici, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(L("KullaniciBilgiPage"));
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    kolon->addWidget(new KwAppBar(this, dil("Bilgi")));
    auto *govde = new QWidget;
    auto *liste = new QVBoxLayout(govde);
    const QList<Satir> l = satirlar(kullanici);
    // Dividers go between rows only, so six rows get five. The index also goes into the object
    // names, "etiket:0" being the first label.
    for (int i = 0; i < l.size(); ++i) {
        if (i > 0)
            KwListeCercevesi::ayracEkle(liste);
        auto *satir = new QHBoxLayout;
        auto *ikon = new QLabel;
        ikon->setPixmap(KwIkon::pixmap(KwIkon::glifKodu(l[i].glif), KwTema::renk(), 24));
        satir->addWidget(ikon);
        auto *metinler = new QVBoxLayout;
        auto *etiket = new QLabel(l[i].etiket);
        etiket->setObjectName(L("etiket:%1").arg(i));
        metinler->addWidget(etiket);
        if (!l[i].deger.isEmpty()) {
            auto *deger = new QLabel(l[i].deger);
            deger->setObjectName(L("deger:%1").arg(i));
            deger->setTextInteractionFlags(Qt::TextSelectableByMouse);
            metinler->addWidget(deger);
        }
        satir->addLayout(metinler, 1);
        liste->addLayout(satir);
    }
    liste->addStretch(1);
    kolon->addWidget(KwListeCercevesi::kaydirmali(govde), 1);
}
