/*
 * Builds the confirmation form of a retail sale and keeps it in step with IslemOnayPageState.
 * Typed text goes straight into the state through the fields made by alan, while values the state
 * obtains itself come back through its yenile callback, which runs ciz. The constructor creates
 * the widgets first and then starts the requests for the numbers, codes and cash boxes, because
 * ciz writes into those widgets. Pressing "evet" runs onayla, which closes the page with the
 * result map if the state delivers one.
 */
#include "IslemOnayPage.h"

#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwButton.h"
#include "KwIkon.h"
#include "KwNavigator.h"
#include "Static.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString d(const char *k)
{
    return Static::getLangData(QString::fromUtf8(k));
}

QToolButton *kucukButon(const QString &ad, const QString &metin)
{
    auto *b = new QToolButton;
    b->setObjectName(ad);
    b->setText(metin);
    return b;
}

} // namespace

IslemOnayPage::IslemOnayPage(qint64 eFatura, QString tutarMetni, qint64 odemeTuru, bool iade, QWidget *parent)
    : QWidget(parent)
    , m_state(eFatura, std::move(tutarMetni), odemeTuru, iade)
{
    setObjectName(L("islemOnayPage"));
    m_state.baglam = this;
    // Has to be set before the requests at the end of the constructor, since the state announces
    // its new values through it.
    m_state.yenile = [this] { ciz(); };
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    kolon->addWidget(new KwAppBar(this, d("uyari")));

    auto *kaydirma = new QScrollArea;
    kaydirma->setWidgetResizable(true);
    auto *icerik = new QWidget;
    auto *ic = new QVBoxLayout(icerik);
    auto *uyari = new QLabel(QString(QChar(0x26A0)) + L(" ") + m_state.tutarMetni + d("tutarindaki_islemi_sonlandirmak"));
    uyari->setObjectName(L("tutarEtiketi"));
    uyari->setWordWrap(true);
    ic->addWidget(uyari);

    auto *form = new QFormLayout;
    // Puts a field and its small button on one form row; the stretch of 1 gives the spare width to
    // the field.
    auto satir = [](QLineEdit *e, QToolButton *b) {
        auto *h = new QHBoxLayout;
        h->addWidget(e, 1);
        h->addWidget(b);
        return h;
    };
    m_fisNo = alan(L("fisNoAlani"), 16, &IslemOnayPageState::fisNo);
    auto *fisAra = kucukButon(L("fisNoGetir"), QString());
    fisAra->setIcon(KwIkon::ikon(KwIkon::ara, QColor(0x1565c0), 20));
    // Asks for a number again; the answer replaces whatever stands in the field, typed text
    // included.
    connect(fisAra, &QToolButton::clicked, this, [this] { m_state.fisNumarasiGetir(); });
    form->addRow(d("fis_numarasi"), satir(m_fisNo, fisAra));
    m_tahsilatFisNo = alan(L("tahsilatFisNoAlani"), 16, &IslemOnayPageState::tahsilatFisNo);
    auto *tahsilatAra = kucukButon(L("tahsilatFisNoGetir"), QString());
    tahsilatAra->setIcon(KwIkon::ikon(KwIkon::ara, QColor(0x1565c0), 20));
    connect(tahsilatAra, &QToolButton::clicked, this, [this] { m_state.tahsilatFisNumarasiGetir(); });
    form->addRow(d("tahsilat") + L(" ") + d("fis_numarasi"), satir(m_tahsilatFisNo, tahsilatAra));
    m_belgeNo = alan(L("belgeNoAlani"), 30, &IslemOnayPageState::belgeNo);
    form->addRow(d("belge_numarasi"), m_belgeNo);
    m_ozelKod = alan(L("ozelKodAlani"), 11, &IslemOnayPageState::ozelKod);
    auto *ozelSec = kucukButon(L("ozelKodSec"), L("…"));
    connect(ozelSec, &QToolButton::clicked, this, [this] { m_state.kodSec(1); });
    form->addRow(d("ozel_kod"), satir(m_ozelKod, ozelSec));
    m_yetkiKod = alan(L("yetkiKodAlani"), 11, &IslemOnayPageState::yetkiKod);
    auto *yetkiSec = kucukButon(L("yetkiKodSec"), L("…"));
    connect(yetkiSec, &QToolButton::clicked, this, [this] { m_state.kodSec(2); });
    form->addRow(d("yetki_kodu"), satir(m_yetkiKod, yetkiSec));
    ic->addLayout(form);

    auto *kasaKaydirma = new QScrollArea;
    kasaKaydirma->setObjectName(L("kasaSatiri"));
    kasaKaydirma->setWidgetResizable(true);
    kasaKaydirma->setFrameShape(QFrame::NoFrame);
    // The row of cash boxes scrolls sideways when there are many; it has no vertical bar.
    kasaKaydirma->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *kasaIcerik = new QWidget;
    m_kasaSatiri = new QHBoxLayout(kasaIcerik);
    kasaKaydirma->setWidget(kasaIcerik);
    ic->addWidget(kasaKaydirma);
    ic->addStretch(1);
    kaydirma->setWidget(icerik);
    kolon->addWidget(kaydirma, 1);

    auto *dugmeler = new QHBoxLayout;
    KwButton::Ayarlar evet;
    evet.child = d("evet");
    evet.icon = KwIkon::ikon(KwIkon::onay, Qt::white, 20);
    evet.style = L("background: #2e7d32; color: white; padding: 8px 16px;");
    evet.onPressed = [this] { onayla(); };
    auto *evetButonu = new KwButton(evet);
    evetButonu->setObjectName(L("evetButonu"));
    m_onay.bagla(evetButonu);
    dugmeler->addWidget(evetButonu);
    dugmeler->addStretch(1);
    KwButton::Ayarlar hayir;
    hayir.child = d("hayir");
    hayir.icon = KwIkon::ikon(KwIkon::iptal, Qt::white, 20);
    hayir.style = L("background: #c62828; color: white; padding: 8px 16px;");
    // Closes without a value, which tells the caller that the sale was not confirmed.
    hayir.onPressed = [this] { kwSayfaKapat(this); };
    auto *hayirButonu = new KwButton(hayir);
    hayirButonu->setObjectName(L("hayirButonu"));
    dugmeler->addWidget(hayirButonu);
    kolon->addLayout(dugmeler);

    // The two numbers are not awaited: the page can be shown at once, and each field fills when
    // its answer arrives.
    m_state.fisNumarasiGetir();
    m_state.tahsilatFisNumarasiGetir();
    // Fills the cash boxes without asking for a redraw, so it has to stand before a call that
    // draws.
    m_state.personelYetkiIslem();
    m_state.kodBilgileriGetir();
    ciz();
}

QWidget *IslemOnayPage::argumanlardan(const QVariantMap &a)
{
    // Missing entries have defaults: eFatura becomes -1, odemeTuru 1, which shows the cash boxes,
    // and iade false.
    return new IslemOnayPage(a.value(L("eFatura"), -1).toLongLong(), a.value(L("tutarMetni")).toString(),
        a.value(L("odemeTuru"), 1).toLongLong(), a.value(L("iade")).toBool());
}

QLineEdit *IslemOnayPage::alan(const QString &ad, int enCok, QString IslemOnayPageState::*hedef)
{
    auto *e = new QLineEdit;
    e->setObjectName(ad);
    e->setMaxLength(enCok);
    // textEdited fires for the user's typing but not for setText, so a value written by ciz does
    // not come back here. hedef is a pointer to member, which lets one helper serve all five texts
    // of the state.
    connect(e, &QLineEdit::textEdited, this, [this, hedef](const QString &t) { m_state.*hedef = t; });
    return e;
}

QCoro::Task<void> IslemOnayPage::onayla()
{
    co_await m_onay.calistir([this]() -> QCoro::Task<void> {
        // The page can be destroyed while the state waits for an answer to its question, so the
        // pointer is tested before the page is closed. Without a result the page stays open and
        // can be confirmed again.
        QPointer<IslemOnayPage> ben(this);
        const std::optional<QVariantMap> sonuc = co_await m_state.islemOnayMetod();
        if (ben && sonuc)
            kwSayfaKapat(this, *sonuc);
    });
}

void IslemOnayPage::ciz()
{
    const std::pair<QLineEdit *, const QString *> alanlar[] = { { m_fisNo, &m_state.fisNo },
        { m_tahsilatFisNo, &m_state.tahsilatFisNo }, { m_belgeNo, &m_state.belgeNo }, { m_ozelKod, &m_state.ozelKod },
        { m_yetkiKod, &m_state.yetkiKod } };
    for (const auto &[e, deger] : alanlar)
        if (e && e->text() != *deger)
            e->setText(*deger);
    if (!m_kasaSatiri)
        return;
    // a tapped button redraws the row from its own click: it goes later
    while (QLayoutItem *i = m_kasaSatiri->takeAt(0)) {
        if (QWidget *w = i->widget()) {
            // Hidden at once because deletion waits for the event loop, and the old buttons would
            // otherwise still be visible beside the new ones. The layout item is separate from its
            // widget and is deleted directly.
            w->hide();
            w->deleteLater();
        }
        delete i;
    }
    for (int i = 0; i < m_state.kasalar.size(); ++i) {
        const QVariantMap k = m_state.kasalar.at(i);
        KwButton::Ayarlar a;
        a.child = k.value(L("NAME")).toString();
        a.icon = KwIkon::ikon(KwIkon::glifKodu(L("payments")), QColor(0x1565c0), 20);
        // The chosen box is recognised by its LOGICALREF, and its button is the one drawn raised.
        a.elevated = m_state.secilenKasa
            && m_state.secilenKasa->value(L("LOGICALREF")).toLongLong() == k.value(L("LOGICALREF")).toLongLong();
        a.onPressed = [this, i] { m_state.kasaSec(i); };
        auto *b = new KwButton(a);
        b->setObjectName(L("kasa_") + k.value(L("LOGICALREF")).toString());
        m_kasaSatiri->addWidget(b);
    }
    // The loop above also took out the old stretch, so a new one is added to keep the buttons to
    // the left.
    m_kasaSatiri->addStretch(1);
}
