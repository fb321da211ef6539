/*
 * Shows the special codes of one selection as a list and closes with the SPECODE of the row that
 * was picked. The constructor builds the search field and the list and then starts the first load;
 * submitting a search runs the same load again. Each load replaces both m_kodlar and the list
 * model, and a click is resolved through the row number they share.
 */
#include "BelgeKodTanimlariPage.h"

#include "KwListeCercevesi.h"
#include "KwNavigator.h"
#include "KwSearchBar.h"
#include "Static.h"

#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {
QString metinDegeri(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

int tamsayi(const QVariantMap &m, const char *ad)
{
    // A missing argument and one that is not a whole number both become -1, the value for unset.
    bool sayi = false;
    const int n = m.value(QLatin1String(ad)).toString().toInt(&sayi);
    return sayi ? n : -1;
}
} // namespace

BelgeKodSecimi BelgeKodTanimlariPage::secimArgumanlardan(const QVariantMap &a)
{
    BelgeKodSecimi s;
    s.tur = tamsayi(a, "tur");
    s.varyant = tamsayi(a, "varyant");
    s.bayraklar = { tamsayi(a, "bayrak1"), tamsayi(a, "bayrak2"), tamsayi(a, "bayrak3"), tamsayi(a, "bayrak4"),
        tamsayi(a, "bayrak5") };
    s.kodTipi = tamsayi(a, "kodTipi");
    return s;
}

BelgeKodTanimlariPage::BelgeKodTanimlariPage(BelgeKodSecimi secim, QWidget *parent)
    : QWidget(parent)
    , m_back(secim)
    , m_liste(new QListView)
    , m_model(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("belgeKodTanimlariPage"));
    auto *cerceve = new KwListeCercevesi(
        this, Static::getLangData(QStringLiteral("belge_kod_tanimlari")), KwAppBar::Gorunum::Tema);
    KwSearchBar::Ayarlar a;
    a.onSubmit = [this](const QString &) { sabitleriGetir(); };
    m_arama = cerceve->aramaEkle(a, QStringLiteral("aramaAlani"));
    m_liste->setObjectName(QStringLiteral("kodListesi"));
    m_liste->setModel(m_model);
    m_liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_liste->setSpacing(2);
    connect(m_liste, &QListView::clicked, this, [this](const QModelIndex &i) { satirTiklandi(i.row()); });
    // Activation covers the choice by keyboard, which sends no click.
    connect(m_liste, &QListView::activated, this, [this](const QModelIndex &i) { satirTiklandi(i.row()); });
    cerceve->govdeEkle(m_liste);
    // Must follow aramaEkle, because the load reads its text from m_arama.
    sabitleriGetir();
}

QCoro::Task<void> BelgeKodTanimlariPage::sabitleriGetir()
{
    QPointer<BelgeKodTanimlariPage> ben(this);
    // Numbers the loads so that only the newest may fill the list. If load 1 is still waiting when
    // a search starts load 2, load 1 finds 1 against 2 on its return and drops its answer.
    const int istek = ++m_istek;
    // The copy lives in the coroutine frame, so the awaited call still has its object if the page
    // is destroyed meanwhile.
    BelgeKodTanimlariBack back = m_back;
    const QVariantList kodlar = co_await back.sabitleriGetir(m_arama->alan()->text());
    if (!ben || istek != m_istek)
        co_return;
    // Filled together with the model and in the same order: satirTiklandi uses the list row as an
    // index into m_kodlar.
    m_kodlar = kodlar;
    m_model->clear();
    const QString aciklama = Static::getLangData(QStringLiteral("aciklama")) + QStringLiteral(" : ");
    int sira = 0;
    for (const QVariant &v : std::as_const(m_kodlar)) {
        const QVariantMap k = v.toMap();
        auto *oge = new QStandardItem(QString::number(++sira) + QStringLiteral(" -) ")
            + metinDegeri(k.value(QStringLiteral("SPECODE"))) + QLatin1Char('\n') + aciklama
            + metinDegeri(k.value(QStringLiteral("DEFINITION_"))));
        QFont f = oge->font();
        f.setWeight(QFont::DemiBold);
        oge->setFont(f);
        m_model->appendRow(oge);
    }
}

void BelgeKodTanimlariPage::satirTiklandi(int satir)
{
    if (satir >= 0 && satir < m_kodlar.size())
        kwSayfaKapat(this, metinDegeri(m_kodlar.at(satir).toMap().value(QStringLiteral("SPECODE"))));
}
