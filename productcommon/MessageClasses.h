// Message classes of the product's Outlook items.
//
// Constants with internal linkage, selected like the property names: a source file
// holds a copy of a class when it defines KV_HOLD_MESSAGE_CLASS_<name> (or
// KV_HOLD_ALL_MESSAGE_CLASSES) before it includes this header.
#pragma once

#include <comdef.h>

namespace MessageClasses {

#if defined(KV_HOLD_ALL_MESSAGE_CLASSES) || defined(KV_HOLD_MESSAGE_CLASS_IPM_Post_TAVO_Doc)
static const _bstr_t IPM_Post_TAVO_Doc(L"IPM.Post.TAVO.Doc");
#endif
#if defined(KV_HOLD_ALL_MESSAGE_CLASSES) || defined(KV_HOLD_MESSAGE_CLASS_IPM_Post_TAVO_CL)
static const _bstr_t IPM_Post_TAVO_CL(L"IPM.Post.TAVO.CL");
#endif
#if defined(KV_HOLD_ALL_MESSAGE_CLASSES) || defined(KV_HOLD_MESSAGE_CLASS_IPM_Task_TAVO_CL)
static const _bstr_t IPM_Task_TAVO_CL(L"IPM.Task.TAVO.CL");
#endif
#if defined(KV_HOLD_ALL_MESSAGE_CLASSES) || defined(KV_HOLD_MESSAGE_CLASS_IPM_Contact_TAVO_CL)
static const _bstr_t IPM_Contact_TAVO_CL(L"IPM.Contact.TAVO.CL");
#endif
#if defined(KV_HOLD_ALL_MESSAGE_CLASSES) || defined(KV_HOLD_MESSAGE_CLASS_IPM_Document)
static const _bstr_t IPM_Document(L"IPM.Document");
#endif
#if defined(KV_HOLD_ALL_MESSAGE_CLASSES) || defined(KV_HOLD_MESSAGE_CLASS_IPM_Note_TAVO)
static const _bstr_t IPM_Note_TAVO(L"IPM.Note.TAVO");
#endif
#if defined(KV_HOLD_ALL_MESSAGE_CLASSES) || defined(KV_HOLD_MESSAGE_CLASS_IPM_Post_TAVO)
static const _bstr_t IPM_Post_TAVO(L"IPM.Post.TAVO");
#endif
#if defined(KV_HOLD_ALL_MESSAGE_CLASSES) || defined(KV_HOLD_MESSAGE_CLASS_IPM_Post_TAVO_MultiItemMessage)
static const _bstr_t IPM_Post_TAVO_MultiItemMessage(L"IPM.Post.TAVO.MultiItemMessage");
#endif
#if defined(KV_HOLD_ALL_MESSAGE_CLASSES) || defined(KV_HOLD_MESSAGE_CLASS_IPM_InfoPathForm)
static const _bstr_t IPM_InfoPathForm(L"IPM.InfoPathForm");
#endif

}  // namespace MessageClasses
