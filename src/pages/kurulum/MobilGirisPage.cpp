/*
 * Shows the phone set-up in two steps of a stacked widget, first the number and then the code. The
 * page keeps no state of its own: goster() reads the step and the seconds left from MobilGirisBack
 * and runs again on each of its signals. A correct code closes the page with the central service's
 * answer as its result, which the form that opened it in a modal is waiting for.
 */
#include "MobilGirisPage.h"

#include "KavVarlik.h"
#include "KwNavigator.h"
#include "KwTema.h"
#include "Static.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

MobilGirisPage::MobilGirisPage(QWidget *parent)
    : QWidget(parent)
    , m_back(new MobilGirisBack(this))
{
    setObjectName(QStringLiteral("MobilGirisPage"));
    auto *kok = new QVBoxLayout(this);
    m_adimlar = new QStackedWidget;
    kok->addWidget(m_adimlar);

    auto *tel = new QWidget;
    auto *tl = new QVBoxLayout(tel);
    auto *logo = new QLabel;
    logo->setObjectName(QStringLiteral("logo"));
    logo->setPixmap(QPixmap(KavVarlik::yol(QStringLiteral("assets/img/logo/v806.png"))));
    tl->addWidget(logo, 0, Qt::AlignHCenter);
    tl->addWidget(new QLabel(Static::getLangData(QStringLiteral("Telefon Numarası"))), 0, Qt::AlignHCenter);
    m_telefon = new QLineEdit;
    m_telefon->setObjectName(QStringLiteral("telefon"));
    m_telefon->setPlaceholderText(Static::getLangData(QStringLiteral("Örn 5*********")));
    m_telefon->setMaxLength(10);
    // The lower bound of 0 lets the field be emptied while typing; the validator keeps out
    // everything but digits.
    m_telefon->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), this));
    m_telefon->setAlignment(Qt::AlignCenter);
    tl->addWidget(m_telefon);
    auto *giris = new QPushButton(Static::getLangData(QStringLiteral("Giriş Yap")));
    giris->setObjectName(QStringLiteral("girisYap"));
    giris->setFlat(true);
    tl->addWidget(giris);
    m_adimlar->addWidget(tel);

    auto *kod = new QWidget;
    auto *kl = new QVBoxLayout(kod);
    kl->addWidget(new QLabel(Static::getLangData(QStringLiteral("Doğrulama Kodu"))), 0, Qt::AlignHCenter);
    m_kod = new QLineEdit;
    m_kod->setObjectName(QStringLiteral("kod"));
    m_kod->setPlaceholderText(Static::getLangData(QStringLiteral("Kodu Giriniz")));
    // Matches the four digits of dogrulamaKoduOlustur(); change the two together, or a longer code
    // could not be typed in.
    m_kod->setMaxLength(4);
    m_kod->setAlignment(Qt::AlignCenter);
    kl->addWidget(m_kod);
    // Created without text, because goster() sets the label from the countdown.
    m_dogrula = new QPushButton;
    m_dogrula->setObjectName(QStringLiteral("dogrula"));
    m_dogrula->setFlat(true);
    kl->addWidget(m_dogrula);
    m_adimlar->addWidget(kod);

    connect(giris, &QPushButton::clicked, this, [this] { smsGonder(); });
    // One button with two jobs: it checks the code while time is left and asks for a new one at 0.
    // goster() picks the label by the same condition, so the two must stay in step.
    connect(m_dogrula, &QPushButton::clicked, this, [this] {
        if (m_back->geriSayim() > 0)
            smsDogrula();
        else
            smsGonder();
    });
    // Enter goes through the button, so it too sends a new code once the countdown has ended.
    connect(m_kod, &QLineEdit::returnPressed, m_dogrula, &QPushButton::click);
    connect(m_back, &MobilGirisBack::geriSayimDegisti, this, &MobilGirisPage::goster);
    connect(m_back, &MobilGirisBack::degisti, this, &MobilGirisPage::goster);
    goster();
}

void MobilGirisPage::goster()
{
    // The indexes follow the order of the addWidget() calls: 0 is the number, 1 the code. Nothing
    // sets the sent flag back, so a resend stays on the code step.
    m_adimlar->setCurrentIndex(m_back->kodGonderildi() ? 1 : 0);
    const int kalan = m_back->geriSayim();
    if (kalan > 0) {
        // With 42 seconds left, %1 becomes 42; a translation of this text has to keep the %1.
        m_dogrula->setText(Static::getLangData(QStringLiteral("(%1) Doğrula")).arg(kalan));
        m_dogrula->setStyleSheet(QStringLiteral("color: %1").arg(KwTema::yesil().name()));
    } else {
        m_dogrula->setText(Static::getLangData(QStringLiteral("Kodu tekrar gönder")));
        m_dogrula->setStyleSheet(QString());
    }
}

QCoro::Task<void> MobilGirisPage::smsGonder()
{
    // The number is read at each call. On a resend its field is hidden but still filled, so the
    // code goes to the same number.
    co_await m_back->smsGonder(this, m_telefon->text());
}

void MobilGirisPage::smsDogrula()
{
    // Only a correct code returns early; the other two results fall through to the clear below, so
    // the next try starts with an empty field. When the last allowed miss drops the code, the
    // back's signal has already turned the button into the resend one.
    switch (m_back->smsDogrula(m_kod->text())) {
    case MobilGirisBack::Dogrulama::Dogru:
        kwSayfaKapat(this, m_back->cevap());
        return;
    case MobilGirisBack::Dogrulama::Yanlis:
        KwDialogs::snackBar(Static::getLangData(QStringLiteral("Uyarı")),
            Static::getLangData(QStringLiteral("Girilen doğrulama kodu hatalı!")), 2000);
        break;
    case MobilGirisBack::Dogrulama::YeniKodGerekli:
        KwDialogs::snackBar(Static::getLangData(QStringLiteral("Uyarı")),
            Static::getLangData(QStringLiteral("Girilen doğrulama kodu hatalı! Lütfen yeni kod isteyiniz.")), 2000);
        break;
    }
    m_kod->clear();
}
