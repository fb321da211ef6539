/*
 * Shows the header data of the document being edited as a column of sections and writes each edit
 * straight into the shared page state. bolumler decides from the document type, the chosen
 * parameters and the permissions which sections appear and in what order; ciz empties the column
 * and builds each section through bolum, which passes the fixed lists on to drawerSabitItems.
 * Handlers whose change affects the display emit degisti on the state, and the constructor's
 * listener answers with a queued redraw. onayla closes the drawer and then starts the save.
 */
#include "FaturaFisBaslikCekmecesi.h"

#include "BllDovizCins.h"
#include "FaturaFisIslemleriPageState.h"
#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwDateTime.h"
#include "KwIkon.h"
#include "KwInputField.h"
#include "KwNavigator.h"
#include "KwSelectBox.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString d(const char *k)
{
    return Static::getLangData(QString::fromUtf8(k));
}

// Reads a whole number from loosely typed data. Text "12" gives 12, while a missing, null, empty
// or unreadable value gives varsayilan.
qint64 tamsayi(const QVariant &v, qint64 varsayilan = 0)
{
    if (!v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
        return varsayilan;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return ok ? n : varsayilan;
}

bool ayarAcik(const QVariantMap &ayarlar, const char *ad, bool varsayilan)
{
    const QVariant v = ayarlar.value(L(ad));
    if (!v.isValid() || v.isNull())
        return varsayilan;
    // Text counts as on just for "true" and "1". QVariant's own toBool would also take any other
    // text, except an empty one, "0" and "false", as true.
    if (v.typeId() == QMetaType::QString)
        return v.toString() == L("true") || v.toString() == L("1");
    return v.toBool();
}

// The entries of a lookup list whose ID is above 0, names translated.
QVariantList listeSecenekleri(const char *liste)
{
    QVariantList l;
    for (const QVariant &v : Static::staticListe().value(L(liste))) {
        QVariantMap m = v.toMap();
        // An entry with a missing or unreadable ID reads as 0 and is left out too.
        if (tamsayi(m.value(L("ID"))) <= 0)
            continue;
        // m is a copy, so the shared static list keeps its untranslated name.
        m.insert(L("NAME"), Static::getLangData(m.value(L("NAME")).toString()));
        l << m;
    }
    return l;
}

QFrame *ayrac(bool koyu = false)
{
    auto *c = new QFrame;
    c->setFrameShape(QFrame::HLine);
    c->setObjectName(koyu ? L("koyuAyrac") : QString());
    if (koyu)
        c->setLineWidth(2);
    return c;
}

// A borderless one-line field; every change goes to the handler.
QLineEdit *metinAlani(
    const QString &ad, const QString &deger, const QString &ipucu, int enFazla, std::function<void(QString)> degisti)
{
    auto *e = new QLineEdit(deger);
    e->setObjectName(ad);
    e->setPlaceholderText(ipucu);
    e->setMaxLength(enFazla);
    e->setFrame(false);
    // Connected last, so the starting text and the length limit do not reach the handler; it hears
    // later changes only. The field is also the context object, so the connection ends with it.
    QObject::connect(e, &QLineEdit::textChanged, e, std::move(degisti));
    return e;
}

QIcon ikon(const char *ad, char16_t yedek)
{
    // A name without a glyph gives 0, and then the fallback glyph is drawn.
    const char16_t g = KwIkon::glifKodu(L(ad));
    return KwIkon::ikon(g ? g : yedek, QColor(33, 33, 33));
}

QString ondalikMetin(double v)
{
    return Ortak::formatMiktar(v);
}

// anahtar and metin name the fields of an entry that hold its value and its text, because each
// lookup list uses its own column names.
KwSelectBox *secim(const QString &baslik, const QVariantList &ogeler, const QVariant &deger, const char *anahtar,
    const char *metin, std::function<void(QVariant)> sec)
{
    return new KwSelectBox(baslik, ogeler, deger, L(anahtar), L(metin), std::move(sec));
}

} // namespace

// A null durum is allowed: the title and the column stay empty, and the buttons that need the
// state do nothing.
FaturaFisBaslikCekmecesi::FaturaFisBaslikCekmecesi(FaturaFisIslemleriPageState *durum, QWidget *parent)
    : QWidget(parent)
    , m_durum(durum)
    , m_onay(new QPushButton(d("onayla")))
{
    setObjectName(L("faturaFisBaslikCekmecesi"));
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    auto *bar = new KwAppBar(this, m_durum ? m_durum->cariKarti.metin(L("DEFINITION_")) : QString());
    auto *bilgi = bar->ikonAksiyonu(KwIkon::bilgi, L("cariBilgiButonu"));
    connect(bilgi, &QToolButton::clicked, this, [this] {
        // over the drawer, not behind it
        if (m_durum)
            SayfaKayitlari::modalAc(
                this, L("MusteriDetayPage"), { { L("cari"), m_durum->cariKarti.toJson() }, { L("tab"), 0 } });
    });
    // Closing here undoes nothing: the fields have already written their values into the state,
    // and what is skipped is the save.
    connect(bar->ikonAksiyonu(KwIkon::iptal, L("kapatButonu")), &QToolButton::clicked, this,
        [this] { kwSayfaKapat(this); });
    kolon->addWidget(bar);
    auto *kaydirma = new QScrollArea;
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    m_icerik = new QWidget;
    m_kolon = new QVBoxLayout(m_icerik);
    kaydirma->setWidget(m_icerik);
    kolon->addWidget(kaydirma, 1);
    m_onay->setObjectName(L("onayla"));
    m_onay->setMinimumHeight(40);
    // Enter in a field of the drawer never saves: only this button does
    m_onay->setDefault(false);
    m_onay->setAutoDefault(false);
    connect(m_onay, &QPushButton::clicked, this, &FaturaFisBaslikCekmecesi::onayla);
    kolon->addWidget(m_onay);
    if (m_durum) {
        // Runs before the connection and the first ciz, so what it changes in the state is already
        // in the first drawing.
        m_durum->odemePlanlariniDaralt();
        // Redraw once after a burst of changes, never while a field's own signal runs.
        connect(m_durum, &FaturaFisIslemleriPageState::degisti, this, [this] {
            // If three changes arrive before the timer fires, the first one queues the redraw and
            // the other two return here, so ciz runs once.
            if (m_cizimBekliyor)
                return;
            m_cizimBekliyor = true;
            QTimer::singleShot(0, this, [this] {
                // Cleared before drawing, so a change signalled during ciz queues another redraw
                // instead of being lost.
                m_cizimBekliyor = false;
                ciz();
            });
        });
    }
    ciz();
}

// Builds the drawer from a page argument map. The state travels as a QObject pointer under
// "durum"; a missing entry or an object of another class gives null, which the constructor
// accepts.
QWidget *FaturaFisBaslikCekmecesi::argumanlardan(const QVariantMap &a)
{
    return new FaturaFisBaslikCekmecesi(
        qobject_cast<FaturaFisIslemleriPageState *>(a.value(L("durum")).value<QObject *>()));
}

// Returns the section names in display order. k holds the chosen parameter codes, and most
// optional sections appear when their code is in it. With tip 1, k = {10, 13}, no print setting,
// both ACTIVE flags off, DURUM 0, no drivers and the price permission, the result is yazdir,
// belgeTarihi, teslimTarihi, belgeNo, ayrac, toplamlar.
QStringList FaturaFisBaslikCekmecesi::bolumler(const FaturaFisIslemleriPageState &s)
{
    const QList<qint64> k = FaturaFisIslemleriPageState::secilenParametreler();
    const qint64 tip = s.belgeTipi;
    // A missing setting counts as on, so the print button goes away only when the setting is there
    // and is off.
    QStringList l;
    if (ayarAcik(Static::ayarlarJsonSistem(), "BELGE_KAYDETMEDEN_YAZDIRMA", true))
        l << L("yazdir");
    if (tip == 1) {
        if (s.onayBilgisi.value(L("ACTIVE")).toBool())
            l << L("siparisDurumu");
        l << L("belgeTarihi");
        if (k.contains(10))
            l << L("teslimTarihi");
        if (s.rezerveBilgisi.value(L("ACTIVE")).toBool())
            l << L("rezerveDurumu");
        // Depends on the chosen reservation state and not on ACTIVE. Choosing 1 in rezerveDurumu
        // emits degisti, and the redraw then adds the date.
        if (tamsayi(s.rezerveBilgisi.value(L("DURUM"))) == 1)
            l << L("rezerveTarihi");
    }
    if (k.contains(13))
        l << L("belgeNo");
    if (k.contains(14))
        l << L("fisNo");
    if (k.contains(19) && tip == 1)
        l << L("musteriSipNo");
    if (k.contains(12))
        l << L("kurGuncelleme");
    // Needs the document type and the permission together; no parameter code takes part.
    if ((tip == 2 || tip == 3) && s.iadeYetkiKontrol())
        l << L("iade");
    if (tip == 2)
        l << L("vadeTarihi") << L("pesin");
    if (k.contains(3))
        l << L("sevkAdresi");
    if (tip != 4) {
        // The order of this table sets the order on the screen, whatever the order of the codes in
        // k.
        const std::pair<qint64, const char *> sabitler[]
            = { { 7, "odemePlani" }, { 8, "tasiyici" }, { 6, "teslimSekli" }, { 5, "ticariIslemGrubu" } };
        for (const auto &[kod, ad] : sabitler)
            if (k.contains(kod))
                l << L(ad);
    }
    if (k.contains(4))
        l << L("doviz");
    // Codes 15, 16 and 17 stand for the three description lines, so code 16 alone gives just
    // aciklama2.
    for (int i = 1; i <= 3; ++i)
        if (k.contains(14 + i))
            l << L("aciklama%1").arg(i);
    if (k.contains(2))
        l << L("depo");
    if (k.contains(18))
        l << L("ozelKod");
    if (k.contains(11))
        l << L("proje");
    if (k.contains(20) && (tip == 2 || tip == 3))
        l << L("suruculer");
    // Follows the list alone, so chosen drivers are shown even where the button for choosing them
    // is not.
    if (!s.suruculer.isEmpty())
        l << L("surucuSatirlari");
    l << L("ayrac");
    if (FaturaFisIslemleriPageState::yetkiVar("BELGE_YETKI", "BELGE_FIYAT_GOR"))
        l << L("toplamlar");
    return l;
}

void FaturaFisBaslikCekmecesi::ciz()
{
    if (!m_durum)
        return;
    QWidget *odak = focusWidget();
    const QString odakAdi = odak ? odak->objectName() : QString();
    // takeAt hands the layout item over, so it is deleted here. Its widget goes with deleteLater,
    // once control is back in the event loop. The stretch at the end has no widget, so just its
    // item is deleted.
    while (QLayoutItem *i = m_kolon->takeAt(0)) {
        if (QWidget *w = i->widget())
            w->deleteLater();
        delete i;
    }
    for (const QString &ad : bolumler(*m_durum)) {
        // bolum gives null for a name it does not know, and that section is skipped.
        if (QWidget *w = bolum(ad)) {
            // The root widget of a section carries the section's name. Fields inside a composite
            // section, such as fisNoAlani, have names of their own.
            w->setObjectName(ad);
            m_kolon->addWidget(w);
        }
    }
    m_kolon->addStretch(1);
    if (!odakAdi.isEmpty())
        if (auto *e = m_icerik->findChild<QLineEdit *>(odakAdi)) {
            e->setFocus();
            e->setCursorPosition(int(e->text().size()));
        }
    // Follows the state, so a redraw during a save keeps the button off and one after it turns the
    // button on again.
    m_onay->setEnabled(!m_durum->kaydediliyor());
}

// Builds the widget for one section name from the current state. Handlers that alter what the
// drawer shows elsewhere emit degisti; text and date fields store their value without it, since
// they already show what was entered.
QWidget *FaturaFisBaslikCekmecesi::bolum(const QString &ad)
{
    FaturaFisIslemleriPageState *s = m_durum;
    // The handlers below hold this guarded pointer, so they do nothing once the state has been
    // deleted.
    QPointer<FaturaFisIslemleriPageState> ds(s);
    // Makes the handler for a text field of the header. It sends no degisti, because a redraw
    // would replace the field while the user types in it. The key is held as a bare pointer, which
    // is fine for string literals since they live as long as the program.
    auto baslikYaz = [ds](const char *anahtar) {
        return [ds, anahtar](const QString &t) {
            if (ds)
                ds->baslikBilgileri.insert(L(anahtar), t);
        };
    };
    auto tarihAlani = [](const QString &baslik, const QDateTime &deger, std::function<void(QDateTime)> sec) {
        KwDateTime::Ayarlar a;
        a.value = deger.date();
        a.title = new QLabel(baslik);
        // a picked day keeps the time the value had
        const QTime saat = deger.isValid() ? deger.time() : QTime(0, 0);
        // With a stored value of 5 March 14:30, picking 9 March gives 9 March 14:30. The time is
        // the one the value had when the field was built. Invalid or empty values leave the state
        // unchanged.
        a.onChanged = [sec, saat](const QVariant &v) {
            if (v.typeId() == QMetaType::QDate && v.toDate().isValid())
                sec(QDateTime(v.toDate(), saat));
            else if (v.typeId() == QMetaType::QDateTime && v.toDateTime().isValid())
                sec(v.toDateTime());
        };
        return new KwDateTime(a);
    };

    if (ad == L("yazdir")) {
        auto *b = new QPushButton(ikon("print", KwIkon::sayfa), Static::getLangData(L("Yazdır")));
        b->setMinimumHeight(48);
        connect(b, &QPushButton::clicked, this, [ds] {
            if (!ds)
                return;
            // Type 4 has its own print routine; the others print the document without saving it.
            if (ds->belgeTipi == 4)
                ds->teklifYazdir();
            else
                ds->kaydetmedenYazdir();
        });
        return b;
    }
    if (ad == L("siparisDurumu"))
        return secim(Static::getLangData(L("Sipariş Durumu")), listeSecenekleri("SIPARIS_TURLERI"),
            s->onayBilgisi.value(L("DURUM")), "ID", "NAME", [ds](const QVariant &v) {
                if (ds) {
                    // Stored as a whole number, whatever type the box hands over; an unreadable
                    // value becomes 0.
                    ds->onayBilgisi.insert(L("DURUM"), tamsayi(v));
                    Q_EMIT ds->degisti();
                }
            });
    if (ad == L("belgeTarihi"))
        return tarihAlani(d("tarih_seciniz"), s->belgeTarihi, [ds](const QDateTime &t) {
            if (ds)
                ds->belgeTarihi = t;
        });
    if (ad == L("teslimTarihi"))
        return tarihAlani(d("teslim_tarih_seciniz"), s->teslimTarihi, [ds](const QDateTime &t) {
            if (ds)
                ds->teslimTarihi = t;
        });
    if (ad == L("rezerveDurumu"))
        return secim(Static::getLangData(L("Rezerve Durumu")), listeSecenekleri("SIPARIS_REZERVE_TURLERI"),
            s->rezerveBilgisi.value(L("DURUM")), "ID", "NAME", [ds](const QVariant &v) {
                if (ds) {
                    ds->rezerveBilgisi.insert(L("DURUM"), tamsayi(v));
                    // Needed because rezerveTarihi appears or disappears with this value, and
                    // bolumler is asked again only on a redraw.
                    Q_EMIT ds->degisti();
                }
            });
    if (ad == L("rezerveTarihi"))
        return tarihAlani(
            d("rezerve_tarihi"), s->rezerveBilgisi.value(L("TARIH")).toDateTime(), [ds](const QDateTime &t) {
                if (ds)
                    ds->rezerveBilgisi.insert(L("TARIH"), t);
            });
    if (ad == L("belgeNo"))
        return metinAlani(
            ad, s->baslikBilgileri.value(L("BELGE_NO")).toString(), d("belge_numarasi"), 33, baslikYaz("BELGE_NO"));
    if (ad == L("fisNo")) {
        auto *w = new QWidget;
        auto *satir = new QHBoxLayout(w);
        satir->setContentsMargins(0, 0, 0, 0);
        satir->addWidget(metinAlani(L("fisNoAlani"), s->baslikBilgileri.value(L("FIS_NO")).toString(),
                             d("fis_numarasi"), 16, baslikYaz("FIS_NO")),
            1);
        auto *ara = new QToolButton;
        ara->setObjectName(L("fisNoGetirButonu"));
        ara->setIcon(ikon("search", KwIkon::ara));
        // The number is fetched by the state. The field gets it when the state announces the
        // change and ciz rebuilds the section.
        connect(ara, &QToolButton::clicked, this, [ds] {
            if (ds)
                ds->fisNumarasiGetir();
        });
        satir->addWidget(ara);
        return w;
    }
    if (ad == L("musteriSipNo"))
        return metinAlani(ad, s->baslikBilgileri.value(L("MUSTERI_SIP_NO")).toString(), d("musteri_sip_no"), 51,
            baslikYaz("MUSTERI_SIP_NO"));
    if (ad == L("kurGuncelleme")) {
        auto *w = new QWidget;
        auto *k = new QVBoxLayout(w);
        k->setContentsMargins(0, 0, 0, 0);
        const QVariantList turler = Static::staticListe().value(L("KUR_GUNCELLEME_TURLERI"));
        const std::pair<const char *, const char *> alanlar[]
            = { { "Aktarıldığında Fiyatlandırma Dövizi", "UPDCURR" }, { "Aktarıldığında İşlem Dövizi", "UPDTRCURR" } };
        for (const auto &[baslik, anahtar] : alanlar) {
            // The handler outlives the loop, so it captures its own copy of the key.
            const QString a = L(anahtar);
            k->addWidget(secim(Static::getLangData(L(baslik)), turler, s->baslikBilgileri.value(a), "ID", "ADI", [ds, a](const QVariant &v) {
                if (ds) {
                    ds->baslikBilgileri.insert(a, tamsayi(v));
                    Q_EMIT ds->degisti();
                }
            }));
        }
        return w;
    }
    if (ad == L("iade")) {
        auto *w = new QWidget;
        auto *k = new QVBoxLayout(w);
        k->setContentsMargins(0, 0, 0, 0);
        auto *satir = new QHBoxLayout;
        auto *kutu = new QCheckBox(Static::getLangData(L("İade")));
        kutu->setObjectName(L("iadeKutusu"));
        kutu->setChecked(s->iade());
        // The handler does not pass the tick on: iadeIsaretle works on the state, and the next
        // drawing sets the box from iade().
        connect(kutu, &QCheckBox::clicked, this, [ds] {
            if (ds)
                ds->iadeIsaretle();
        });
        satir->addWidget(kutu, 1);
        auto *sec = new QPushButton(Static::getLangData(L("Seç")));
        sec->setObjectName(L("iadeSecButonu"));
        sec->setFixedWidth(95);
        sec->setFlat(true);
        connect(sec, &QPushButton::clicked, this, [ds] {
            if (ds)
                ds->iadeSecVeNumaraGetir();
        });
        satir->addWidget(sec);
        k->addLayout(satir);
        k->addWidget(ayrac());
        return w;
    }
    if (ad == L("vadeTarihi"))
        return tarihAlani(
            d("vade_tarihi"), s->baslikBilgileri.value(L("VADE_TARIHI")).toDateTime(), [ds](const QDateTime &t) {
                if (ds)
                    ds->baslikBilgileri.insert(L("VADE_TARIHI"), t);
            });
    if (ad == L("pesin")) {
        auto *c = new QCheckBox(d("pesin"));
        c->setChecked(s->belgeSecenekleri.value(L("PESIN")).toBool());
        // Here the new tick itself is stored, unlike the return box above, which leaves the change
        // to the state.
        connect(c, &QCheckBox::clicked, this, [ds](bool b) {
            if (ds) {
                ds->belgeSecenekleri.insert(L("PESIN"), b);
                Q_EMIT ds->degisti();
            }
        });
        return c;
    }
    if (ad == L("sevkAdresi")) {
        auto *w = new QWidget;
        auto *k = new QVBoxLayout(w);
        k->setContentsMargins(0, 0, 0, 0);
        // Without a chosen address the lookups end in an empty text, and the button shows dashes
        // under its title.
        const QString adres = s->baslikBilgileri.value(L("SEVK_ADRESI")).toMap().value(L("NAME")).toString();
        auto *adresButonu
            = new QPushButton(d("sevk_adresi") + L("\n") + (adres.isEmpty() ? L("- - - - - - - -") : adres));
        adresButonu->setObjectName(L("sevkAdresiButonu"));
        adresButonu->setFlat(true);
        connect(adresButonu, &QPushButton::clicked, this, [ds] {
            if (ds)
                ds->sevkAdresiSec();
        });
        k->addWidget(adresButonu);
        auto *satir = new QHBoxLayout;
        // An optional account: its name is on the button when set, otherwise a general caption.
        // The delete button exists only while there is something to delete.
        const bool secili = s->sevkHesapCarisi.has_value();
        auto *cariButonu
            = new QPushButton(secili ? s->sevkHesapCarisi->value(L("DEFINITION_")).toString() : Static::getLangData(L("Sevk hesap carisi")));
        cariButonu->setObjectName(L("sevkHesapCarisiButonu"));
        cariButonu->setFlat(true);
        connect(cariButonu, &QPushButton::clicked, this, [ds] {
            if (ds)
                ds->musteriSecModal();
        });
        satir->addWidget(cariButonu, 1);
        if (secili) {
            auto *sil = new QToolButton;
            sil->setObjectName(L("sevkHesapCarisiSilButonu"));
            sil->setIcon(ikon("delete", KwIkon::sil));
            connect(sil, &QToolButton::clicked, this, [ds] {
                if (ds) {
                    // Clearing needs the signal, since the caption and this delete button go away
                    // with the redraw. The redraw is queued, so it does not run inside the
                    // button's own click.
                    ds->sevkHesapCarisi.reset();
                    Q_EMIT ds->degisti();
                }
            });
            satir->addWidget(sil);
        }
        k->addLayout(satir);
        return w;
    }
    // The sections with fixed lists are tried here; null means the name is none of them and the
    // checks go on.
    if (QWidget *w = drawerSabitItems(ad))
        return w;
    if (ad == L("doviz")) {
        const double kur = s->secilenDoviz.value(L("EfektifSatis")).toDouble();
        QString baslik = Static::getLangData(L("Döviz cinsi")) + L(" ");
        // At a rate of exactly 1 the title stands alone; any other rate is added in brackets after
        // the currency's symbol.
        if (kur != 1)
            baslik += L("(") + s->secilenDoviz.value(L("DovizSimge")).toString() + L(" ") + ondalikMetin(kur) + L(")");
        return secim(baslik, s->dovizListesi, s->secilenDoviz.value(L("DovizTipi")), "DovizTipi", "DovizAdi",
            [ds](const QVariant &v) {
                if (ds)
                    ds->dovizSec(v);
            });
    }
    if (ad.startsWith(L("aciklama"))) {
        // The last character of the name is the line number, so aciklama2 edits ACIKLAMA2. This
        // holds for numbers of one digit.
        const QString n = ad.right(1);
        const QString anahtar = L("ACIKLAMA") + n;
        return metinAlani(ad, s->baslikBilgileri.value(anahtar).toString(), d("aciklama") + L(" ") + n, 51,
            [ds, anahtar](const QString &t) {
                if (ds)
                    ds->baslikBilgileri.insert(anahtar, t);
            });
    }
    if (ad == L("depo")) {
        QVariantList l;
        // The select box takes a list of QVariant, so each warehouse map is wrapped first.
        for (const QVariantMap &m : std::as_const(s->depoListesi))
            l << m;
        return secim(Static::getLangData(L("Depo")), l, s->seciliDepo, "NR", "NAME", [ds](const QVariant &v) {
            if (ds) {
                // Falls back to -1 instead of the usual 0, so an unreadable choice stays apart
                // from a warehouse whose NR is 0.
                ds->seciliDepo = tamsayi(v, -1);
                Q_EMIT ds->degisti();
            }
        });
    }
    if (ad == L("ozelKod")) {
        auto *w = new QWidget;
        auto *satir = new QHBoxLayout(w);
        satir->setContentsMargins(0, 0, 0, 0);
        satir->addWidget(metinAlani(L("ozelKodAlani"), s->baslikBilgileri.value(L("OZEL_KOD")).toString(),
                             d("ozel_kod"), KwInputField::sinirsiz, baslikYaz("OZEL_KOD")),
            1);
        auto *daha = new QToolButton;
        daha->setObjectName(L("ozelKodSecButonu"));
        daha->setIcon(ikon("more_horiz", KwIkon::sagOk));
        connect(daha, &QToolButton::clicked, this, [ds] {
            if (ds)
                ds->ozelKodSec();
        });
        satir->addWidget(daha);
        return w;
    }
    // The current project goes in as text and the choice comes back as a whole number, 0 when it
    // cannot be read.
    if (ad == L("proje"))
        return secim(Static::getLangData(L("Proje Kodu")), s->projeKodlari, QString::number(s->projeKodu), "LOGICALREF", "NAME",
            [ds](const QVariant &v) {
                if (ds) {
                    ds->projeKodu = tamsayi(v);
                    Q_EMIT ds->degisti();
                }
            });
    if (ad == L("suruculer")) {
        auto *b = new QPushButton(ikon("local_shipping", KwIkon::sagOk), d("suruculer"));
        connect(b, &QPushButton::clicked, this, [ds] {
            if (ds)
                ds->showDriverListPage();
        });
        return b;
    }
    if (ad == L("surucuSatirlari")) {
        auto *w = new QWidget;
        auto *k = new QVBoxLayout(w);
        k->setContentsMargins(0, 0, 0, 0);
        // Read-only lines, one for each chosen driver; the choice itself is changed through the
        // suruculer button.
        for (const QVariant &v : std::as_const(s->suruculer)) {
            const QVariantMap m = v.toMap();
            k->addWidget(
                new QLabel(L("👤 ") + m.value(L("NAME")).toString() + L(" ") + m.value(L("SURNAME")).toString()));
        }
        return w;
    }
    if (ad == L("ayrac"))
        return ayrac(true);
    if (ad == L("toplamlar")) {
        auto *w = new QWidget;
        auto *k = new QVBoxLayout(w);
        k->setContentsMargins(0, 0, 0, 0);
        // The totals are read while the section is built, so a later change in the lines shows
        // after the next degisti.
        const LINE_DETAILS &t = s->satirlar;
        const std::pair<const char *, double> satirlar[] = { { "toplam", t.TOPLAM },
            { "indirim_toplam", t.TOPLAM_ISKONTO }, { "ara_toplam", t.ARA_TOPLAM },
            { "ek_vergiler", t.TOPLAM_EK_VERGI }, { "kdv_toplam", t.TOPLAM_KDV }, { "genel_toplam", t.GENEL_TOPLAM } };
        for (const auto &[anahtar, tutar] : satirlar) {
            auto *satir = new QHBoxLayout;
            satir->addWidget(new QLabel(Static::getLangData(L(anahtar))), 1);
            // The formatted amount is followed by the text that BllDovizCins makes of the same
            // amount for the chosen currency.
            auto *deger
                = new QLabel(Ortak::formatMoney(tutar) + BllDovizCins::dovizFiyatHesaplaStr(s->secilenDoviz, tutar));
            // Gives each amount a name of its own, for example genel_toplamDegeri.
            deger->setObjectName(L(anahtar) + L("Degeri"));
            satir->addWidget(deger);
            k->addLayout(satir);
        }
        return w;
    }
    return nullptr;
}

// Builds the four sections whose entries come from sabitler and whose current value is a column of
// the customer card. Returns null for any other name, which lets bolum go on with its own checks.
QWidget *FaturaFisBaslikCekmecesi::drawerSabitItems(const QString &ad)
{
    FaturaFisIslemleriPageState *s = m_durum;
    QPointer<FaturaFisIslemleriPageState> ds(s);
    // The payment plan goes through odemePlaniDegistir instead of being set on the card here, so
    // the state handles that change itself.
    if (ad == L("odemePlani"))
        return secim(d("odeme_plani"), s->sabitler.odemePlanlari, s->cariKarti.deger(L("PAYMENTREF")), "LOGICALREF",
            "DEFINITION_", [ds](const QVariant &v) {
                if (ds)
                    ds->odemePlaniDegistir(v);
            });
    // The other three only set the column on the screen's customer card, which the save carries.
    auto cariAlani = [ds](const char *kolon) {
        // Returns a handler bound to one column. The value is stored as the box gives it, without
        // turning it into a number, and degisti then redraws the drawer.
        return [ds, kolon](const QVariant &v) {
            if (ds) {
                ds->cariKarti.setDeger(L(kolon), v);
                Q_EMIT ds->degisti();
            }
        };
    };
    if (ad == L("tasiyici"))
        return secim(d("tasiyici_kodu"), s->sabitler.tasiyicilar, s->cariKarti.deger(L("DELIVERYFIRM")), "CODE",
            "TITLE", cariAlani("DELIVERYFIRM"));
    if (ad == L("teslimSekli"))
        return secim(d("teslim_sekli"), s->sabitler.teslimSekilleri, s->cariKarti.deger(L("DELIVERYMETHOD")), "SCODE",
            "SDEF", cariAlani("DELIVERYMETHOD"));
    if (ad == L("ticariIslemGrubu"))
        return secim(d("ticari_islem_grubu"), s->sabitler.ticariIslemGruplari, s->cariKarti.deger(L("TRADINGGRP")),
            "GCODE", "GDEF", cariAlani("TRADINGGRP"));
    return nullptr;
}

void FaturaFisBaslikCekmecesi::onayla()
{
    // Without a state there is nothing to save, and a save already running must not be started a
    // second time.
    if (!m_durum || m_durum->kaydediliyor())
        return;
    // The save's questions come after the drawer has gone.
    FaturaFisIslemleriPageState *durum = m_durum;
    // Turned off at once, so a second click while the drawer closes cannot start another save.
    m_onay->setEnabled(false);
    kwSayfaKapat(this);
    // Called through the local pointer, so that nothing of the drawer is used after it has been
    // told to close.
    durum->siparisOnayla();
}
