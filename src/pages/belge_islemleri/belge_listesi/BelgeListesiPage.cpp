/*
 * Shows the local document headers, the ERP's document list or both, and hands what the user does
 * to BelgeListesiPageState. The state loads rows and emits degisti; ciz answers by building the
 * list columns again from it, so rows on screen are throwaway widgets. Search bars and the filter
 * dialog write straight into the state's aranan and filtre and then ask for a load. Row texts are
 * made apart from the widgets, as string lists whose positions the row builders rely on.
 */
#include "BelgeListesiPage.h"

#include "KavJson.h"
#include "KavTarih.h"
#include "KwAppBar.h"
#include "KwDateTime.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwNavigator.h"
#include "KwSearchBar.h"
#include "KwTiklanabilir.h"
#include "Ortak.h"
#include "Static.h"
#include "Yetki.h"
#include "ortak/GonderimEylemleri.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t kullaniciIkonu = 0xef3d; // verified_user

QString metin(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

QDateTime tarih(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    const auto k = KavTarih::oku(v.toString());
    return k ? k->zaman : QDateTime();
}

// Walks the stored permission document level by level. A missing level turns into an empty map, so
// the lookup ends at the default 1; a stored 0, or a value that KavJson::sayiMi rejects, hides the
// prices. The constructor reads this once, so a later change does not reach an open page.
bool fiyatGor()
{
    const QVariant v = Yetki()
                           .kayitliBelge()
                           .value(QStringLiteral("YETKI_ROOT"))
                           .toMap()
                           .value(QStringLiteral("BELGE_YETKI"))
                           .toMap()
                           .value(QStringLiteral("BELGE_FIYAT_GOR"), 1);
    return KavJson::sayiMi(v) && qint64(v.toDouble()) == 1;
}

// Compares IDs as whole numbers, so a STATUS of 4.0 matches ID 4. A status that is no number, or
// has no entry in the list, gives an empty name.
QString durumAdi(const QVariant &status)
{
    for (const QVariant &v : Static::staticListe().value(QStringLiteral("SIPARIS_TURLERI"))) {
        const QVariantMap m = v.toMap();
        if (KavJson::sayiMi(status) && m.value(QStringLiteral("ID")).toLongLong() == qint64(status.toDouble()))
            return m.value(QStringLiteral("NAME")).toString();
    }
    return QString();
}

} // namespace

BelgeListesiPage::BelgeListesiPage(BelgeListesiArgumanlari a, QWidget *parent)
    : QWidget(parent)
    , m_state(new BelgeListesiPageState(std::move(a), this))
    , m_fiyatGor(fiyatGor())
{
    setObjectName(QStringLiteral("belgeListesiPage"));
    const BelgeListesiArgumanlari &arg = m_state->arg();
    auto *cerceve = new KwListeCercevesi(this, BelgeListesiBack::titleGetir(arg.belgeModulu));
    KwAppBar *baslik = cerceve->baslikCubugu();
    // A full page gets the check and send actions plus both tabs. An embedded one gets a single
    // list, chosen by acilisSekmesi, and the other column pointer stays null, which ciz takes as
    // not shown.
    if (arg.tamSayfa) {
        gonderimEylemleriEkle(
            baslik, this, [this] { m_state->kontrol(this); }, [this] { m_state->gonder(this); });
        m_yerel = cerceve->sekmeEkle(Static::getLangData(QStringLiteral("Local")), aramaCubugu(false), true);
        m_erp = cerceve->sekmeEkle(Static::getLangData(QStringLiteral("Logo Erp")), aramaCubugu(true), true);
        m_sekmeler = cerceve->sekmeler();
        // Set before the connect below, so the opening choice does not pass through the handler;
        // the state has already taken sekme from the same argument.
        m_sekmeler->setCurrentIndex(arg.acilisSekmesi == 1 ? 1 : 0);
        connect(m_sekmeler, &QTabWidget::currentChanged, this, [this](int i) { m_state->sekme = i; });
    } else {
        const bool erp = arg.acilisSekmesi != 0;
        cerceve->kolon()->addWidget(aramaCubugu(erp));
        (erp ? m_erp : m_yerel) = cerceve->listeEkle(true);
    }
    m_secimButonu = new QToolButton(this);
    m_secimButonu->setObjectName(QStringLiteral("secimButonu"));
    m_secimButonu->setIcon(KwIkon::ikon(KwIkon::onay, Qt::white, 28));
    m_secimButonu->setStyleSheet(QStringLiteral("background: #2196F3; border-radius: 24px; padding: 10px;"));
    m_secimButonu->setVisible(false);
    connect(m_secimButonu, &QToolButton::clicked, m_state, &BelgeListesiPageState::secimiBitir);
    cerceve->kolon()->addWidget(m_secimButonu, 0, Qt::AlignRight);

    // Connected before the first load: QCoro starts the task at once, and belgeListesiGetir emits
    // degisti when it has read the rows, so a later connect could miss a redraw.
    connect(m_state, &BelgeListesiPageState::degisti, this, &BelgeListesiPage::ciz);
    connect(m_state, &BelgeListesiPageState::kapat, this, [this](const QVariant &s) { kwSayfaKapat(this, s); });
    m_state->belgeListesiGetir();
}

// Both bars write to the same aranan, so a text typed over one list is also used by the next load
// of the other. Typing just stores the text; submitting starts the load.
KwSearchBar *BelgeListesiPage::aramaCubugu(bool erp)
{
    KwSearchBar::Ayarlar a;
    a.text = m_state->aranan;
    a.icons = { { KwIkon::ikon(KwIkon::filtre, palette().color(QPalette::Highlight)),
        palette().color(QPalette::Highlight), QStringLiteral("iconFiltre") } };
    a.onChanged = [this](const QString &t) { m_state->aranan = t; };
    a.onSubmit = [this, erp](const QString &t) {
        m_state->aranan = t;
        if (erp)
            m_state->onlineBelgeListesiGetir();
        else
            m_state->belgeListesiGetir();
    };
    a.onIconPressed = [this](const QString &) { filtre(); };
    auto *c = new KwSearchBar(a);
    c->setObjectName(erp ? QStringLiteral("erpArama") : QStringLiteral("yerelArama"));
    return c;
}

// Positions are fixed, since yerelSatir reads them by index. With prices hidden, the amount (4)
// and the currency line (5) become empty strings instead of being dropped, so there are six
// entries either way.
QStringList BelgeListesiPage::yerelMetinler(const QVariantMap &s) const
{
    const QVariantMap durum = Ortak::syncDurumGetir(s.value(QStringLiteral("IS_SYNC")));
    QString tutar;
    QString doviz;
    if (m_fiyatGor) {
        tutar = Ortak::formatMoney(s.value(QStringLiteral("NETTOTAL")));
        // The state adds DOVIZ_KODU when it finds a symbol for a nonzero TRCURR. With "USD" the
        // line is "USD " and the formatted TRNET; a row without the key gets no currency line.
        if (s.contains(QStringLiteral("DOVIZ_KODU")))
            doviz = metin(s.value(QStringLiteral("DOVIZ_KODU"))) + QLatin1Char(' ')
                + Ortak::formatMoney(s.value(QStringLiteral("TRNET"), 0));
    }
    return { metin(s.value(QStringLiteral("CLCARD_DEFINITION"))),
        BelgeListesiBack::satirZamani(s.value(QStringLiteral("DATE_")), s.value(QStringLiteral("DATE_")))
            + QStringLiteral(" | ") + metin(s.value(QStringLiteral("FICHENO"))),
        durum.value(QStringLiteral("title")).toString(),
        Static::getLangData(metin(s.value(QStringLiteral("ISLEM_TUR_ADI")))), tutar,
        doviz };
}

// Gives five texts, not six: name, time line with the document number, extra line, amount,
// currency line. The amount is therefore at 3 and the currency at 4, one lower than in
// yerelMetinler.
QStringList BelgeListesiPage::erpMetinler(const QVariantMap &s) const
{
    const int tur = m_state->arg().belgeModulu;
    QString ad = metin(s.value(QStringLiteral("CARIUNVAN")));
    if (ad.isEmpty())
        ad = metin(s.value(QStringLiteral("CLCARD_DEFINITION")));
    // Kind 2 has its number in INVNO, other kinds in FICHENO; GENEXP4 stands in when that column
    // is empty.
    QString no = metin(s.value(tur == 2 ? QStringLiteral("INVNO") : QStringLiteral("FICHENO")));
    if (no.isEmpty())
        no = metin(s.value(QStringLiteral("GENEXP4")));
    // Kind 1 shows the salesman and the order state on two lines, kind 3 whether it is billed,
    // where a missing BILLED counts as 0, not billed. Other kinds leave this empty, and erpSatir
    // then adds no label.
    QString ek;
    if (tur == 1)
        ek = metin(s.value(QStringLiteral("SLSMAN_DEFINITION"))) + QLatin1Char('\n') + Static::getLangData(QStringLiteral("Durum : "))
            + durumAdi(s.value(QStringLiteral("STATUS")));
    else if (tur == 3)
        ek = Static::getLangData(QStringLiteral("Durum : "))
            + Static::getLangData(s.value(QStringLiteral("BILLED")).toLongLong() == 0
                    ? QStringLiteral("faturalandirilmamis")
                    : QStringLiteral("faturalandirilmis"));
    QString tutar;
    QString doviz;
    if (m_fiyatGor) {
        tutar = Ortak::formatMoney(s.value(QStringLiteral("NETTOTAL")));
        if (s.contains(QStringLiteral("DOVIZ_KODU")))
            doviz = metin(s.value(QStringLiteral("DOVIZ_KODU"))) + QLatin1Char(' ')
                + Ortak::formatMoney(s.value(QStringLiteral("TRNET"), 0));
    }
    return { ad,
        BelgeListesiBack::satirZamani(
            s.value(QStringLiteral("DATE_")), s.value(QStringLiteral("CAPIBLOCK_CREADEDDATE")))
            + QStringLiteral(" | ") + no,
        ek, tutar, doviz };
}

QWidget *BelgeListesiPage::yerelSatir(const QVariantMap &s)
{
    const QStringList m = yerelMetinler(s);
    const QColor renk
        = Ortak::syncDurumGetir(s.value(QStringLiteral("IS_SYNC"))).value(QStringLiteral("renk")).value<QColor>();
    auto *f = new KwTiklanabilir;
    f->setObjectName(QStringLiteral("yerelSatir"));
    // Qt emits customContextMenuRequested only under this policy, so the longPress connection
    // below depends on it.
    f->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *satir = new QHBoxLayout(f);
    auto *ikon = new QLabel;
    ikon->setPixmap(KwIkon::pixmap(kullaniciIkonu, renk, 32));
    satir->addWidget(ikon);
    auto *kolon = new QVBoxLayout;
    auto *ad = new QLabel(m.at(0));
    ad->setStyleSheet(QStringLiteral("font-weight: bold; color: %1;").arg(renk.name()));
    kolon->addWidget(ad);
    kolon->addWidget(new QLabel(m.at(1)));
    auto *durum = new QLabel(m.at(2));
    durum->setStyleSheet(QStringLiteral("color: %1;").arg(renk.name()));
    kolon->addWidget(durum);
    kolon->addWidget(new QLabel(m.at(3)));
    satir->addLayout(kolon, 1);
    if (m_fiyatGor) {
        auto *tutar = new QLabel(m.at(5).isEmpty() ? m.at(4) : m.at(4) + QLatin1Char('\n') + m.at(5));
        tutar->setObjectName(QStringLiteral("satirTutari"));
        satir->addWidget(tutar);
    }
    // The handlers hold their own copy of the row, because s refers into the state's list, which
    // the next load replaces.
    connect(f, &KwTiklanabilir::tiklandi, this, [this, s] { m_state->yerelTiklandi(this, s); });
    connect(f, &QWidget::customContextMenuRequested, this, [this, s](const QPoint &) { m_state->longPress(this, s); });
    return f;
}

QWidget *BelgeListesiPage::erpSatir(const QVariantMap &s)
{
    const QStringList m = erpMetinler(s);
    auto *f = new KwTiklanabilir;
    f->setObjectName(QStringLiteral("erpSatir"));
    auto *satir = new QHBoxLayout(f);
    auto *ikon = new QLabel;
    // The pick is looked up in the state at each redraw, so the green icon comes back when a
    // reload brings the same row again.
    const bool secili = m_state->arg().sayfaModu == 2 && m_state->secilenlerdeVarmi(s);
    ikon->setPixmap(
        KwIkon::pixmap(kullaniciIkonu, secili ? QColor(0x4C, 0xAF, 0x50) : palette().color(QPalette::Highlight), 32));
    satir->addWidget(ikon);
    auto *kolon = new QVBoxLayout;
    auto *ad = new QLabel(m.at(0));
    ad->setStyleSheet(QStringLiteral("font-weight: bold;"));
    kolon->addWidget(ad);
    kolon->addWidget(new QLabel(m.at(1)));
    if (!m.at(2).isEmpty()) {
        auto *ek = new QLabel(m.at(2));
        ek->setStyleSheet(QStringLiteral("color: #4A148C;"));
        kolon->addWidget(ek);
    }
    satir->addLayout(kolon, 1);
    if (m_fiyatGor) {
        auto *tutar = new QLabel(m.at(4).isEmpty() ? m.at(3) : m.at(3) + QLatin1Char('\n') + m.at(4));
        tutar->setStyleSheet(QStringLiteral("font-weight: bold;"));
        satir->addWidget(tutar);
    }
    connect(f, &KwTiklanabilir::tiklandi, this, [this, s] { m_state->erpTiklandi(this, s); });
    return f;
}

// Throws the columns' content away and builds it again on each degisti. Both pointers are checked
// because an embedded page has just one column. The closing stretch takes the free space, so a
// short list stays at the top.
void BelgeListesiPage::ciz()
{
    const auto temizle = &KwListeCercevesi::temizle;
    const auto ayrac = &KwListeCercevesi::ayracEkle;
    if (m_yerel) {
        temizle(m_yerel);
        if (m_state->yerelSatirlar().isEmpty())
            KwListeCercevesi::durumEkle(m_yerel, KwListeCercevesi::Durum::Bos, QStringLiteral("yerelBos"));
        for (const QVariantMap &s : m_state->yerelSatirlar()) {
            m_yerel->addWidget(yerelSatir(s));
            ayrac(m_yerel);
        }
        m_yerel->addStretch();
    }
    if (m_erp) {
        temizle(m_erp);
        // A failed load keeps the earlier rows, so the error notice with its retry goes above
        // them. While a retry runs, the notice gives way to the loading mark.
        if (m_state->erpHata() && !m_state->erpYukleniyor())
            KwListeCercevesi::yuklemeHatasiEkle(m_erp, [this] { m_state->onlineBelgeListesiGetir(); });
        if (m_state->erpYukleniyor()) {
            KwListeCercevesi::durumEkle(m_erp, KwListeCercevesi::Durum::Yukleniyor, QStringLiteral("erpBekleniyor"));
        } else if (m_state->erpSatirlar().isEmpty() && !m_state->erpHata()) {
            // Meant for a list that is empty without an error. After a failure with no rows, the
            // last branch runs over an empty list and the error notice stands alone.
            auto *l = new QLabel(
                Static::getLangData(QStringLiteral("Tarih filtresi ile verilerinizi filtreyebilirsiniz...")));
            l->setObjectName(QStringLiteral("erpBos"));
            l->setStyleSheet(QStringLiteral("color: #FF9800;"));
            m_erp->addWidget(l, 0, Qt::AlignCenter);
        } else {
            for (const QVariantMap &s : m_state->erpSatirlar()) {
                m_erp->addWidget(erpSatir(s));
                ayrac(m_erp);
            }
        }
        m_erp->addStretch();
    }
    m_secimButonu->setVisible(m_state->arg().sayfaModu == 2 && !m_state->secilenler().isEmpty());
}

// Opens the filter dialog, whose controls write into m_state->filtre as they change. The dialog's
// answer carries no values; it just decides whether to load again.
QCoro::Task<void> BelgeListesiPage::filtre()
{
    // The page can be destroyed while the dialog is open; ben is then null, and the code after the
    // wait must not touch the members.
    QPointer<BelgeListesiPage> ben(this);
    const bool yerelSekme = m_state->sekme == 0;
    const bool siparis = m_state->arg().belgeModulu == 1;
    KwDialogs d;
    const QVariant sonuc = co_await d.showBottomModal(
        this,
        [this, yerelSekme, siparis](const std::function<void()> &) -> QWidget * {
            auto *w = new QWidget;
            auto *k = new QVBoxLayout(w);
            QVariantMap &f = m_state->filtre;
            // The ERP request does not carry IS_SYNC, so this choice appears for the local list
            // alone.
            if (yerelSekme) {
                auto *b = new QLabel(Static::getLangData(QStringLiteral("Belge Durumu")));
                b->setStyleSheet(QStringLiteral("font-weight: bold;"));
                k->addWidget(b);
                k->addWidget(KwListeCercevesi::secimKutusu(
                    Static::staticListe().value(QStringLiteral("GONDERILME_TURLERI")),
                    f.value(QStringLiteral("IS_SYNC")),
                    [this](const QVariant &v) { m_state->filtre.insert(QStringLiteral("IS_SYNC"), v.toLongLong()); }));
            }
            if (siparis) {
                auto *b = new QLabel(Static::getLangData(QStringLiteral("Sipariş Türü")));
                b->setStyleSheet(QStringLiteral("font-weight: bold;"));
                k->addWidget(b);
                QVariantList turler;
                for (const QVariant &v : Static::staticListe().value(QStringLiteral("SIPARIS_TURLERI")))
                    if (v.toMap().value(QStringLiteral("ID")).toLongLong() != 0)
                        turler << v;
                k->addWidget(KwListeCercevesi::secimKutusu(
                    turler, f.value(QStringLiteral("SIP_DURUM")), [this](const QVariant &v) {
                        m_state->filtre.insert(QStringLiteral("SIP_DURUM"), v.toLongLong());
                    }));
            }
            for (const char *anahtar : { "TARIH1", "TARIH2" }) {
                KwDateTime::Ayarlar a;
                a.value = f.value(QLatin1String(anahtar)).toDateTime().date();
                a.title = new QLabel(Static::getLangData(QLatin1String(anahtar) == QLatin1String("TARIH1")
                        ? Static::getLangData(QStringLiteral("Başlangıç Tarihi"))
                        : Static::getLangData(QStringLiteral("Bitiş Tarihi"))));
                const QString ad = QLatin1String(anahtar);
                a.onChanged = [this, ad](const QVariant &v) {
                    // A value that is not a valid date is ignored, so the filter keeps its last
                    // good day. Midnight is a mere placeholder, as the filter counts whole days.
                    if (v.typeId() == QMetaType::QDate && v.toDate().isValid())
                        m_state->filtre.insert(ad, QDateTime(v.toDate(), QTime(0, 0)));
                };
                k->addWidget(new KwDateTime(a));
            }
            return w;
        },
        KwIkon::ikon(KwIkon::filtre, QColor(0xFF, 0x98, 0x00)), Static::getLangData(QStringLiteral("Filter")));
    if (ben && sonuc.toBool())
        co_await m_state->belgeListesiGetir();
}
