/*
 * Puts a form between two equal stretches and caps its width at enGenis.
 */
#include "KwFormSutunu.h"

#include <QHBoxLayout>

KwFormSutunu::KwFormSutunu(QWidget *form, QWidget *parent)
    : QWidget(parent)
{
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    form->setMaximumWidth(enGenis);
    l->addStretch(1);
    l->addWidget(form, 100);
    l->addStretch(1);
}
