// The DLL's class object, objects, lock count, type library and resources, with the
// DLL loaded into this process and its exports called as COM calls them.
#include <gtest/gtest.h>

#include "DllTestSupport.h"
#include "SyncHostTestSupport.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <shellapi.h>
#include <shlobj.h>
#include <shlguid.h>

#include <memory>

#include "TAVOWinHook_i.h"

using namespace dlltest;

namespace {

class ClassObject : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        settings = new DllUserSettings(L"dll-log");
        dll = LoadExports();
        // The first call of the process, with no out pointer.
        if (dll.getClassObject)
            nullOutResult = dll.getClassObject(CLSID_KVCopyHookHandler, IID_IClassFactory, nullptr);
    }
    static void TearDownTestSuite() { delete settings; }

    void SetUp() override { ASSERT_TRUE(dll.getClassObject && dll.canUnloadNow) << "cannot load " << DllPath(); }

    static IClassFactory* Factory()
    {
        IClassFactory* factory = nullptr;
        EXPECT_EQ(dll.getClassObject(CLSID_KVCopyHookHandler, IID_IClassFactory, reinterpret_cast<void**>(&factory)),
                  S_OK);
        return factory;
    }

    static DllUserSettings* settings;
    static Exports dll;
    static HRESULT nullOutResult;
};

DllUserSettings* ClassObject::settings = nullptr;
Exports ClassObject::dll;
HRESULT ClassObject::nullOutResult = S_OK;

TEST_F(ClassObject, NullOutPointerStillSetsUpLogging)
{
    EXPECT_EQ(nullOutResult, E_POINTER);
    const std::string log = settings->LogText();
    EXPECT_NE(log.find("Logging initialised for "), std::string::npos) << log;
}

TEST_F(ClassObject, LookupServesTheOneClass)
{
    const struct {
        const char* name;
        const GUID* clsid;
        const IID* iid;
        HRESULT expected;
    } cases[] = {
        {"class factory", &CLSID_KVCopyHookHandler, &IID_IClassFactory, S_OK},
        {"IUnknown of the factory", &CLSID_KVCopyHookHandler, &IID_IUnknown, S_OK},
        {"not an interface of the factory", &CLSID_KVCopyHookHandler, &IID_IShellCopyHookW, E_NOINTERFACE},
        {"the type library id", &LIBID_TAVOWinHookLib, &IID_IClassFactory, CLASS_E_CLASSNOTAVAILABLE},
        {"the interface id", &IID_IKVCopyHookHandler, &IID_IClassFactory, CLASS_E_CLASSNOTAVAILABLE},
        {"the shell's own id", &IID_IShellCopyHookW, &IID_IUnknown, CLASS_E_CLASSNOTAVAILABLE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        void* out = reinterpret_cast<void*>(0x1234);
        EXPECT_EQ(dll.getClassObject(*c.clsid, *c.iid, &out), c.expected);
        EXPECT_EQ(out != nullptr, c.expected == S_OK);
        if (out)
            static_cast<IUnknown*>(out)->Release();
    }
    // One factory, cached for the process.
    IClassFactory* first = Factory();
    IClassFactory* second = Factory();
    EXPECT_EQ(first, second);
    second->Release();
    first->Release();
}

TEST_F(ClassObject, ObjectAnswersTheCopyHookAndIUnknownOnly)
{
    IClassFactory* factory = Factory();
    ASSERT_TRUE(factory);
    IUnknown* object = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&object)), S_OK);
    factory->Release();
    const struct {
        const char* name;
        const IID* iid;
        HRESULT expected;
    } cases[] = {
        {"ICopyHookW", &IID_IShellCopyHookW, S_OK},
        {"IUnknown", &IID_IUnknown, S_OK},
        {"IDispatch", &IID_IDispatch, E_NOINTERFACE},
        {"IKVCopyHookHandler", &IID_IKVCopyHookHandler, E_NOINTERFACE},
        {"ICopyHookA", &IID_IShellCopyHookA, E_NOINTERFACE},
        {"IClassFactory", &IID_IClassFactory, E_NOINTERFACE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IUnknown* answer = reinterpret_cast<IUnknown*>(0x1234);
        EXPECT_EQ(object->QueryInterface(*c.iid, reinterpret_cast<void**>(&answer)), c.expected);
        EXPECT_EQ(answer != nullptr, c.expected == S_OK);
        if (answer) {
            IUnknown* identity = nullptr;
            answer->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
            EXPECT_EQ(identity, object);
            identity->Release();
            answer->Release();
        }
    }
    ICopyHookW* hook = nullptr;
    ASSERT_EQ(object->QueryInterface(IID_IShellCopyHookW, reinterpret_cast<void**>(&hook)), S_OK);
    EXPECT_EQ(hook->CopyCallback(nullptr, FO_MOVE, 0, L"C:\\a", 0, L"C:\\b\\a", 0), static_cast<UINT>(IDYES));
    hook->Release();
    EXPECT_EQ(object->Release(), 0u);
}

TEST_F(ClassObject, CanUnloadOnlyWithoutObjectsLocksOrHeldFactories)
{
    EXPECT_EQ(dll.canUnloadNow(), S_OK);
    IClassFactory* factory = Factory();
    ASSERT_TRUE(factory);
    EXPECT_EQ(dll.canUnloadNow(), S_FALSE) << "a factory is held";

    ICopyHookW* hook = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IShellCopyHookW, reinterpret_cast<void**>(&hook)), S_OK);
    ASSERT_EQ(factory->LockServer(TRUE), S_OK);
    factory->Release();
    EXPECT_EQ(dll.canUnloadNow(), S_FALSE) << "an object and a lock";
    hook->Release();
    EXPECT_EQ(dll.canUnloadNow(), S_FALSE) << "a lock";
    factory = Factory();
    ASSERT_EQ(factory->LockServer(FALSE), S_OK);
    factory->Release();
    EXPECT_EQ(dll.canUnloadNow(), S_OK);
}

// The object's table, in slot order: IUnknown, CopyCallback, then the dispatch methods,
// which QueryInterface does not offer and which find no type information for ICopyHookW.
TEST_F(ClassObject, DispatchMethodsFollowCopyCallbackAndAnswerErrors)
{
    IClassFactory* factory = Factory();
    ASSERT_TRUE(factory);
    ICopyHookW* hook = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IShellCopyHookW, reinterpret_cast<void**>(&hook)), S_OK);
    factory->Release();
    using GetTypeInfoCount = HRESULT(STDMETHODCALLTYPE*)(void*, UINT*);
    using GetTypeInfo = HRESULT(STDMETHODCALLTYPE*)(void*, UINT, LCID, ITypeInfo**);
    void** table = *reinterpret_cast<void***>(hook);
    UINT count = 0;
    EXPECT_EQ(reinterpret_cast<GetTypeInfoCount>(table[4])(hook, &count), S_OK);
    EXPECT_EQ(count, 1u);
    ITypeInfo* info = reinterpret_cast<ITypeInfo*>(0x1234);
    EXPECT_EQ(reinterpret_cast<GetTypeInfo>(table[5])(hook, 0, 0, &info), TYPE_E_ELEMENTNOTFOUND);
    EXPECT_EQ(info, nullptr);
    EXPECT_EQ(reinterpret_cast<GetTypeInfo>(table[5])(hook, 1, 0, &info), DISP_E_BADINDEX);
    hook->Release();
}

// An outer object that aggregates the copy hook.
class Outer : public IUnknown {
public:
    ULONG refs = 1;
    IUnknown* inner = nullptr;
    STDMETHOD(QueryInterface)(REFIID iid, void** out) override
    {
        if (InlineIsEqualGUID(iid, IID_IUnknown)) {
            *out = this;
            AddRef();
            return S_OK;
        }
        return inner ? inner->QueryInterface(iid, out) : E_NOINTERFACE;
    }
    STDMETHOD_(ULONG, AddRef)() override { return ++refs; }
    STDMETHOD_(ULONG, Release)() override { return --refs; }
};

TEST_F(ClassObject, AggregatedObjectDelegatesToTheOuterObject)
{
    IClassFactory* factory = Factory();
    ASSERT_TRUE(factory);
    Outer outer;
    void* out = reinterpret_cast<void*>(0x1234);
    EXPECT_EQ(factory->CreateInstance(&outer, IID_IShellCopyHookW, &out), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(out, nullptr);
    ASSERT_EQ(factory->CreateInstance(&outer, IID_IUnknown, reinterpret_cast<void**>(&outer.inner)), S_OK);
    factory->Release();
    EXPECT_EQ(dll.canUnloadNow(), S_FALSE);

    // Through the outer object's QueryInterface, as its clients see it.
    ICopyHookW* hook = nullptr;
    ASSERT_EQ(outer.QueryInterface(IID_IShellCopyHookW, reinterpret_cast<void**>(&hook)), S_OK);
    EXPECT_EQ(outer.refs, 2u) << "the hook's reference counts on the outer object";
    IUnknown* identity = nullptr;
    ASSERT_EQ(hook->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)), S_OK);
    EXPECT_EQ(identity, static_cast<IUnknown*>(&outer));
    identity->Release();
    EXPECT_EQ(hook->QueryInterface(IID_IDispatch, &out), E_NOINTERFACE);
    EXPECT_EQ(hook->CopyCallback(nullptr, FO_RENAME, 0, L"C:\\a", 0, L"C:\\b", 0), static_cast<UINT>(IDYES));
    hook->Release();
    EXPECT_EQ(outer.refs, 1u);

    EXPECT_EQ(outer.inner->Release(), 0u);
    outer.inner = nullptr;
    EXPECT_EQ(dll.canUnloadNow(), S_OK);
}

TEST_F(ClassObject, TypeLibraryHoldsTheCoclassAndTheDualInterface)
{
    ITypeLib* library = nullptr;
    ASSERT_EQ(LoadTypeLibEx(DllPath().c_str(), REGKIND_NONE, &library), S_OK);
    TLIBATTR* libraryAttributes = nullptr;
    ASSERT_EQ(library->GetLibAttr(&libraryAttributes), S_OK);
    EXPECT_TRUE(InlineIsEqualGUID(libraryAttributes->guid, LIBID_TAVOWinHookLib));
    EXPECT_EQ(libraryAttributes->wMajorVerNum, 1);
    EXPECT_EQ(libraryAttributes->wMinorVerNum, 0);
    library->ReleaseTLibAttr(libraryAttributes);
    BSTR name = nullptr;
    ASSERT_EQ(library->GetDocumentation(-1, &name, nullptr, nullptr, nullptr), S_OK);
    EXPECT_STREQ(name, L"TAVOWinHookLib");
    SysFreeString(name);

    const struct {
        const char* name;
        const GUID* guid;
        TYPEKIND kind;
        WORD flags;
    } cases[] = {
        {"coclass", &CLSID_KVCopyHookHandler, TKIND_COCLASS, TYPEFLAG_FCANCREATE},
        {"dual interface", &IID_IKVCopyHookHandler, TKIND_DISPATCH,
         TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FDISPATCHABLE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ITypeInfo* info = nullptr;
        ASSERT_EQ(library->GetTypeInfoOfGuid(*c.guid, &info), S_OK);
        TYPEATTR* attributes = nullptr;
        ASSERT_EQ(info->GetTypeAttr(&attributes), S_OK);
        EXPECT_EQ(attributes->typekind, c.kind);
        EXPECT_EQ(attributes->wTypeFlags & c.flags, c.flags);
        info->ReleaseTypeAttr(attributes);
        info->Release();
    }
    // The interface half of the dual interface: OLE automation, no members of its own.
    ITypeInfo* dispatchInfo = nullptr;
    ASSERT_EQ(library->GetTypeInfoOfGuid(IID_IKVCopyHookHandler, &dispatchInfo), S_OK);
    HREFTYPE interfaceRef = 0;
    ITypeInfo* interfaceInfo = nullptr;
    ASSERT_EQ(dispatchInfo->GetRefTypeOfImplType(-1, &interfaceRef), S_OK);
    ASSERT_EQ(dispatchInfo->GetRefTypeInfo(interfaceRef, &interfaceInfo), S_OK);
    TYPEATTR* attributes = nullptr;
    ASSERT_EQ(interfaceInfo->GetTypeAttr(&attributes), S_OK);
    EXPECT_EQ(attributes->typekind, TKIND_INTERFACE);
    EXPECT_TRUE(attributes->wTypeFlags & TYPEFLAG_FOLEAUTOMATION);
    EXPECT_EQ(attributes->cFuncs, 0);
    interfaceInfo->ReleaseTypeAttr(attributes);
    interfaceInfo->Release();
    dispatchInfo->Release();

    // The copy hook's own interface is not in the library.
    ITypeInfo* missing = nullptr;
    EXPECT_EQ(library->GetTypeInfoOfGuid(IID_IShellCopyHookW, &missing), TYPE_E_ELEMENTNOTFOUND);
    library->Release();
}

TEST_F(ClassObject, ModuleResources)
{
    const struct {
        const wchar_t* type;
        int id;
    } resources[] = {
        {L"REGISTRY", 101}, {L"REGISTRY", 106}, {L"TYPELIB", 1}, {RT_MANIFEST, 2}, {RT_VERSION, 1},
    };
    for (const auto& r : resources) {
        EXPECT_NE(FindResourceW(dll.module, MAKEINTRESOURCEW(r.id), r.type), nullptr)
            << (IS_INTRESOURCE(r.type) ? L"#" : r.type) << " " << r.id;
    }
    wchar_t text[64] = {};
    ASSERT_GT(LoadStringW(dll.module, 100, text, 64), 0);
    EXPECT_STREQ(text, L"TAVOWinHook");
}

}  // namespace
