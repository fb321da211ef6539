/*
 * Fills the page with one centred, word-wrapped notice, passed through the language lookup, that
 * tells the user to sign in through the web or mobile application; it offers no input and starts
 * no request.
 */
#include "UrunDetayHtmlPage.h"

#include "Static.h"

#include <QLabel>
#include <QVBoxLayout>

UrunDetayHtmlPage::UrunDetayHtmlPage(QVariantMap urun, QWidget *parent)
    : QWidget(parent)
    , m_urun(std::move(urun))
{
    setObjectName(QStringLiteral("urunDetayHtmlPage"));
    auto *l = new QVBoxLayout(this);
    auto *not_ = new QLabel(Static::getLangData(QStringLiteral(
        "Bu özelliği kullanabilmek için web yada mobil uygulamamız üzerinden giriş sağlamanız gerekmektedir")));
    not_->setObjectName(QStringLiteral("htmlNotu"));
    not_->setAlignment(Qt::AlignCenter);
    not_->setWordWrap(true);
    not_->setStyleSheet(QStringLiteral("color: #ff9800; font-size: 20px;"));
    l->addWidget(not_, 1);
}
