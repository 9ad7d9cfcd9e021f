/*
 * Gives each test a fresh application and deletes the form afterwards.
 */
#include "VerboFixture.h"

void VerboFixture::init()
{
    testing::ResetApplication();
}

void VerboFixture::cleanup()
{
    delete Verbof1;
    Verbof1 = nullptr;
}
